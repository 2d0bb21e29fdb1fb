// Operation "1": converts one scenario file or every scenario file of a folder into position
// traces, and hands each complete new trace to the analysis when asked.
#pragma once

#include <functional>
#include <string>

#include "conversion/conversion_settings.h"
#include "core/run_context.h"

// Analyses the trace at tracePath that a conversion has just written, with the scenario's context.
using TraceAnalysis = std::function<Outcome(RunContext& context, const std::string& tracePath)>;

// A value of -1 for a parameter that is needed ends the operation silently. The scenarios of a
// folder run context.jobs at a time. analyse is called
// after each successful conversion when settings.analyse is set. Failed when any scenario
// failed.
Outcome runConversion(RunContext& context, const ConversionSettings& settings, const TraceAnalysis& analyse);
