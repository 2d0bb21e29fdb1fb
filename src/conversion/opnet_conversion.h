// Converts one OPNET scenario export and its trajectory files into a position trace.
#pragma once

#include <string>

#include "core/run_context.h"

// Reads prefix + context.scenarioPath (the export) and the ".trj" files of the folder named like
// it without ".xml"; writes the trace at prefix + context.outputPath with the area limits of
// context. Completed only when the whole trace was written.
Outcome convertOpnetScenario(RunContext& context, const std::string& prefix);
