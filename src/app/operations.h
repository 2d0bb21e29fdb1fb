// The operations as the command file and the subcommands both run them: one code path, so a
// flag run writes the same files as the equivalent command file.
#pragma once

#include "conversion/conversion_settings.h"
#include "core/run_context.h"
#include "dynamic/analyse_trace.h"
#include "static/run_static_analysis.h"
#include "summary/summary_settings.h"
#include "workbook/workbook_settings.h"

// Converts, and analyses each new trace as operation "2" would (with a snapshot of its last
// sample) when settings.analyse is set.
Outcome convertAndAnalyse(RunContext& context, const ConversionSettings& settings);
Outcome analyseOneTrace(RunContext& context, const TraceSettings& settings);
Outcome analysePlacements(RunContext& context, const StaticSettings& settings);
Outcome summarise(RunContext& context, const SummarySettings& settings, bool dynamic);
Outcome buildWorkbook(RunContext& context, const WorkbookSettings& settings, bool dynamic);
