// Where an analysed run lies: its statistics folder, and its trace when that folder holds one.
// A run is named by that folder ("<name> output") or by its trace.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"
#include "trace/trace_clock.h"
#include "trace/trace_reader.h"
#include "trace/trace_records.h"

struct RunFiles {
  std::string folder;  // ends with "/"; empty when path is neither
  std::string trace;   // empty when the folder holds no single trace
};

RunFiles runFilesOf(platform::FileSystem& files, const std::string& path);
// The same for a path that must exist: empty, with problem ("<path>: no such run or trace"), when
// it does not.
std::optional<RunFiles> existingRunFiles(platform::FileSystem& files, const std::string& path, std::string& problem);

// A run's trace, checked whole and read a span at a time, with its nodes' ids (node_ids.txt beside it; a node it does not name
// by its number).
struct RunTrace {
  TraceHeader header;
  TraceClock clock;
  std::unique_ptr<TraceRecords> records;  // holding recordBudget records at once at most
  std::vector<std::string> ids;
};
// Empty, with problem, when run has no trace (noTrace says why it needs one) or its trace is not
// whole ("<trace>: not a whole trace").
std::optional<RunTrace> readRunTrace(platform::FileSystem& files, const RunFiles& run, const std::string& noTrace,
                                     std::string& problem, size_t recordBudget);
