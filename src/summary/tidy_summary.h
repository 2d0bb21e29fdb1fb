// The summary's tidy table "summary.csv", long format, from the scenarios' own tidy tables:
//
//   kind,range,step,figure,mean,sd,count,ci95
//   dynamic,250,0,avg_neighbours,6.3,1.2,2,10.78
//
// one row per range, step (0 to M; empty for static) and figure (a column of samples.csv or
// static.csv); sd with the n - 1 divisor and ci95 = t(0.975, n - 1) x sd / sqrt(n), both empty
// for a single value; count the scenarios that have the value (an empty field counts nothing).
// A dynamic summary adds the figures of whole scenarios (a column of scenario.csv) with the kind
// "scenario" and an empty step, when every scenario has that table.
#pragma once

#include <optional>
#include <string>

#include "core/analysis_type.h"
#include "core/run_context.h"
#include "summary/folder_scan.h"

struct TidySummary {
  // The table's text; empty when a scenario has no tidy table (analysed by an earlier version), so
  // that no table stands on part of the scenarios, or (logged) one holds a field that is not a
  // number. Neither fails the summary, whose own files are whole.
  std::optional<std::string> table;
  // A scenario's table is cut short (a last line without its end, a row of another width, or a
  // range without a row for every step to M): it is named in the run log as the summary's failure
  // and no table is written.
  bool refused = false;
};

// required (a flag run): scenarios without their table are named in one failure line, and the
// summary fails.
TidySummary tidySummary(RunContext& context, const ScanResult& scan, AnalysisType type, long long lastStep, bool required);

// The mean, sd, count and ci95 fields of some values, as the table writes them.
std::string meanFields(const std::vector<double>& values);
