// The settings of a conversion, read once from the command file and passed on unchanged.
#pragma once

#include <string>
#include <vector>

struct ConversionSettings {
  std::string path;          // a scenario file (single) or a folder of scenarios (multiple)
  std::string extension;     // ".txt" ns-2, ".xml" OPNET, ".imn" CORE
  bool singleFile = true;
  double refreshInterval = 0;    // -1: not given
  double transmissionRange = 0;  // -1: not given
  bool analyse = false;
  double runTimeLimit = 0;  // for the analysis; 0: the whole trace; -1: not given
  int areaLimitX = 0;       // OPNET; -1: not given
  int areaLimitY = 0;
  int duration = 0;         // 0: each block runs until its node is done; else every block ends at
                            // this step (a node still moving stops there, one done waits there)
  std::vector<int> otherRanges;  // further ranges the analysis adds to its tidy tables
  bool rangeGiven = true;  // false when a flag run left --range out: a CORE XML scenario's own holds
  std::string only;  // a folder's one scenario to take (a sweep job's); empty: every one
};
