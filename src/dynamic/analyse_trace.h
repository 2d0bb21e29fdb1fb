// The dynamic analysis of one position trace: replays it second by second and writes the
// statistics files (and at most one DOT snapshot) into the trace's output folder.
#pragma once

#include "core/run_context.h"
#include "dynamic/analysis_plan.h"

// Every message goes to the run log. Failed when the trace was refused or a file could not be
// created; nothing but "run_time.txt" is written then.
Outcome analyseTrace(RunContext& context, const TraceSettings& settings);
