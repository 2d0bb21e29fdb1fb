// Where an analysed run lies: its statistics folder, and its trace when that folder holds one.
// A run is named by that folder ("<name> output") or by its trace.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"
#include "trace/open_trace.h"

struct RunFiles {
  std::string folder;  // ends with "/"; empty when path is neither
  std::string trace;   // empty when the folder holds no single trace
};

RunFiles runFilesOf(platform::FileSystem& files, const std::string& path);
// The same for a path that must exist: empty, with problem ("<path>: no such run or trace"), when
// it does not.
std::optional<RunFiles> existingRunFiles(platform::FileSystem& files, const std::string& path, std::string& problem);

// A run's trace opened whole (trace/open_trace), its nodes' ids read from the run's folder. Empty,
// with problem, when run has no trace (noTrace says why it needs one) or its trace is not whole
// ("<trace>: not a whole trace").
std::optional<OpenTrace> openRunTrace(platform::FileSystem& files, const RunFiles& run, const std::string& noTrace,
                                      std::string& problem, size_t recordBudget);
