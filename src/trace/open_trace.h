// A trace opened once: its header as written, its clock, the ids and types of its nodes from the
// files beside it, and its records scanned (held whole, or read a span at a time within the
// budget). Opening writes nothing and says nothing: it tells how each part was read and why not,
// and the caller says so in its own words and order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "platform/filesystem.h"
#include "trace/trace_clock.h"
#include "trace/trace_reader.h"
#include "trace/trace_records.h"

// Why a part of a trace could not be read.
enum class TraceFault {
  None,
  NotReached,    // a part it needs was not read
  BadInterval,   // the clock: an exact trace's refresh interval is no positive number
  Incomplete,    // the clock: no end section; the records: blocks that end before the run time
  BadHeader,     // the header does not fit the clock (headerFault says how)
  UnreadNumber,  // a field that is no number (unread is the reader's error)
};

// How one part of the trace was read.
struct PartRead {
  TraceFault fault = TraceFault::NotReached;
  std::optional<BadConversion> unread;  // UnreadNumber
  bool ok() const { return fault == TraceFault::None; }
};

struct TraceOpening {
  double runTimeLimit = 0;  // seconds read (integer part); 0: the whole trace
  // Checks the header against the clock (at least this many nodes) and the blocks against the run
  // time, as an analysis does; none: the trace is taken as it is, as an export of an analysed run does.
  std::optional<int> minimumNodes;
  size_t recordBudget = 0;  // records held at once at most
  // The folder the ids and types are read from; empty: the trace's own (the folder of a run named
  // by its folder).
  std::string besideIn;
};

// The header is read first (it is the first lines) and the clock whatever it holds; the records
// once both were read and, in a checked opening, fit each other.
struct OpenTrace {
  std::string path;
  std::string folder;   // the folder the trace lies in ("<name> output/"); empty when it lies in none
  bool opened = false;  // the file could be opened; nothing else is read otherwise
  PartRead clockRead;
  std::optional<TraceClock> clock;
  PartRead headerRead;   // BadHeader: the header was read and does not fit the clock
  std::string headerFault;  // the words of TraceClock::headerProblem
  std::optional<TraceHeader> header;  // as written, when its fields could be read
  PartRead recordsRead;
  std::unique_ptr<TraceRecords> records;  // when recordsRead.ok()
  std::vector<std::string> ids;    // "node_ids.txt" beside it line by line; none without the file
  std::vector<std::string> types;  // "node_types.txt" the same way

  bool whole() const { return recordsRead.ok(); }
  // The last record replayed.
  int runTime() const { return clock->lastRecord(); }
  // The id the file beside the trace gives node, else its number.
  std::string idOf(int node) const;
};

OpenTrace openTrace(platform::FileSystem& files, const std::string& path, const TraceOpening& how);
