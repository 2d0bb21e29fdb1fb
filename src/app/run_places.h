// Where a flag run reads and writes, checked before anything runs: --output must be a folder the
// run can make and write, --log a file it can write that is none of the run's inputs and lies in
// none of the folders its results go to. No check writes over anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"

struct RunPlaces {
  std::string output;                     // --output; empty without
  std::string log;                        // --log; empty without
  std::vector<std::string> inputs;        // scenarios, the files read beside them, traces
  std::vector<std::string> inputFolders;  // folders the run reads whole (OPNET trajectories)
  std::vector<std::string> resultFolders;  // where results go (each scenario's output folder)
};

// Why the run cannot use its places, the flag first ("--log: ..."); empty when it can.
std::optional<std::string> placeProblem(platform::FileSystem& files, const RunPlaces& places);
