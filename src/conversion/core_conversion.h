// Converts one CORE scenario (setup file and trajectory file) into a position trace.
#pragma once

#include <string>

#include "core/run_context.h"

// Reads prefix + context.scenarioPath (the ".imn" setup) and prefix + context.workPath (the
// ".scen" trajectory), checks that both name the same number of nodes, and writes the trace at
// prefix + context.outputPath. Completed only when the whole trace was written.
Outcome convertCoreScenario(RunContext& context, const std::string& prefix);
