// The operations as the command file and the subcommands both run them: one code path, so a
// flag run writes the same files as the equivalent command file. Here alone scenarios are listed,
// the OPNET area is asked for, and the scenarios are handed to the job pool.
#pragma once

#include "conversion/conversion_settings.h"
#include "core/analysis_type.h"
#include "core/run_context.h"
#include "dynamic/analyse_trace.h"
#include "scenario/scenario_list.h"
#include "static/run_static_analysis.h"
#include "summary/summary_settings.h"
#include "workbook/workbook_settings.h"

struct ConversionRun {
  ScenarioSelection scenarios;
  ConversionSettings settings;
  // Analyse each new trace as operation "2" would, with a snapshot of its last sample, with these
  // settings (the trace, the snapshot and the ranges are the conversion's own).
  bool analyse = false;
  TraceSettings analysis;
  // A command file gave "-1" (not given) for a value the run needs: the run checks its scenarios
  // and stops there.
  bool valueNotGiven = false;
};

struct PlacementRun {
  ScenarioSelection scenarios;
  StaticSettings settings;
};

Outcome convertAndAnalyse(RunContext& context, const ConversionRun& run);
Outcome analyseOneTrace(RunContext& context, const TraceSettings& settings);
// A flag run's path to analyse as a trace: the path itself, or the one trace of a folder given;
// empty (why in problem) for a folder without exactly one trace, a scenario that is no trace, or
// a file of another tool.
std::optional<std::string> traceToAnalyse(RunContext& context, const std::string& path, std::string& problem);
Outcome analysePlacements(RunContext& context, const PlacementRun& run);
Outcome summarise(RunContext& context, const SummarySettings& settings, AnalysisType type);
Outcome buildWorkbook(RunContext& context, const WorkbookSettings& settings, AnalysisType type);
