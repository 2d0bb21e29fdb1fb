// Converts one ns-2 movement script into a position trace.
#pragma once

#include "conversion/conversion_settings.h"
#include "core/file_names.h"
#include "core/run_context.h"

// Reads files.input() and writes the trace at files.trace(). Completed only when the whole trace
// was written.
Outcome convertNs2Scenario(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files);
