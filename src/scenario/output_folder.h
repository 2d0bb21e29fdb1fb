// The output folder of a scenario, and the readability check of a folder scan.
#pragma once

#include <string>

#include "core/file_names.h"
#include "core/run_context.h"
#include "scenario/scenario_list.h"

// Creates the scenario's output folder (files.outputFolder()). On the console: a note when it
// exists already (it is reused). When it cannot be created, logs why and returns false: the
// scenario then stops, so nothing is ever written outside its output folder.
bool makeOutputFolder(RunContext& context, const filenames::ScenarioFiles& files);

// makeOutputFolder, then the check that the scenario's kind is known ("Unrecognizable file type"
// otherwise); false (logged, and counted as a failed scenario) when the scenario stops here.
bool prepareScenario(RunContext& context, const Scenario& scenario);

// Removes the scenario's output folder when it holds nothing: a scenario refused before anything
// was written leaves no folder behind (a folder that holds files stays).
void removeEmptyOutputFolder(RunContext& context, const filenames::ScenarioFiles& files);

// True when the scenario file folder + name can be opened; otherwise logs
// "Could not open file <name>" (a folder scan then goes on with the next file).
bool canOpenScenario(RunContext& context, const std::string& folder, const std::string& name);
