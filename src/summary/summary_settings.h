// The settings of a summary, read once from the command file.
#pragma once

#include <string>

#include "core/run_style.h"

struct SummarySettings {
  std::string folder;     // the folder of scenarios
  std::string pattern;    // a regular expression searched in each scenario file's name
  std::string extension;  // ".txt" ns-2, ".xml" OPNET, ".imn" CORE (CORE lists ".scen" files)
  double requestedRunTime = 0;  // dynamic summaries: the last step M
  std::string outputRoot;       // where the output folders lie and the summary goes; empty: in folder
  RunStyle style;               // a flag run's: without every scenario's tidy table the summary fails
};
