// Operation "4" "Dynamic": the step-by-step means of the dynamic statistics of the matched
// scenarios, written into the summary folder.
#pragma once

#include <string>
#include <vector>

#include "core/run_context.h"
#include "summary/summary_settings.h"

// Sums over steps first..last of values, divided by divisor; 0 when the divisor is 0 or less.
double averageOfSteps(const std::vector<double>& values, long long first, long long last, double divisor);

// Steps 0 to M, the integer part of requestedRunTime, of every matched scenario's statistics files
// are averaged; "files.txt" and "run_time.txt" go with the means. Every per-step file must hold
// complete lines for steps 0 to M whose first word is the step's sample second ((k + 1) x interval
// - 1), and the instability file M - 8 complete lines of three numbers; a scenario whose files
// fall short stops the summary before anything is written ("Statistics of <B> do not reach step
// <M>:" and the file). Failed then, and when the scan found fewer than two scenarios, a file
// could not be opened, or a summary file could not be written.
Outcome summarizeDynamic(RunContext& context, const SummarySettings& settings);
