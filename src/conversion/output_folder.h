// The output folder of a scenario (its path without extension followed by " output"), and the
// readability check of a folder scan.
#pragma once

#include <string>

#include "core/run_context.h"

// Cuts context.scenarioPath at context.outputPrefixLength (leaving it without its extension),
// appends that path, " output" and a backslash to context.outputFolder and creates the folder
// at prefix + that path. On the console: a note when the folder exists already (it is reused),
// an error when its parent is missing (context.outputFolder is then emptied).
void makeOutputFolder(RunContext& context, const std::string& prefix);

// True when the scenario file folder + name can be opened; otherwise logs
// "Could not open file <name>" (a folder scan then goes on with the next file).
bool canOpenScenario(RunContext& context, const std::string& folder, const std::string& name);
