// Converts one ns-2 movement script into a position trace.
#pragma once

#include <string>

#include "core/run_context.h"

// Reads prefix + context.scenarioPath, writes the trace at prefix + context.outputPath and sets
// context.nodeCount. Completed only when the whole trace was written.
Outcome convertNs2Scenario(RunContext& context, const std::string& prefix);
