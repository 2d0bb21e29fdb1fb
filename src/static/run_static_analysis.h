// Operation "3": the topology of the initial node placement of one scenario file, or of every
// scenario file of a folder, written as static statistics files into each output folder.
#pragma once

#include <string>
#include <vector>

#include "core/run_context.h"

struct StaticSettings {
  std::string path;       // a scenario file (single) or a folder of scenarios (multiple)
  std::string extension;  // ".txt" ns-2, ".xml" OPNET, ".imn" CORE
  bool singleFile = true;
  int rangeMetres = 0;    // ns-2 and OPNET nodes are linked within it; CORE nodes by wlan
  bool dotWanted = false;
  std::vector<int> otherRanges;  // further ranges (ns-2, OPNET) that add rows to static.csv
  bool rangeGiven = true;  // false when a flag run left --range out: a CORE XML scenario's own holds
  std::string only;  // a folder's one scenario to take (a sweep job's); empty: every one
};

// Failed when any scenario could not be read or written.
Outcome runStaticAnalysis(RunContext& context, const StaticSettings& settings);
