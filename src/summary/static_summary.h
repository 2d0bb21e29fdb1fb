// Operation "4" "Static": the means of the static statistics of the matched scenarios.
#pragma once

#include <string>

#include "core/run_context.h"
#include "summary/summary_settings.h"

// Writes components_summary.txt, average_neighbours_summary.txt, average_path_length_summary.txt
// (hops, metres), diameter_summary.txt (hops, metres), each without a line end, and files.txt.
// Failed when the scan found fewer than two scenarios or a file could not be opened or written.
Outcome summarizeStatic(RunContext& context, const SummarySettings& settings);
