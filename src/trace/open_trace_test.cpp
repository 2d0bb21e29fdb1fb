// Opening a trace: each part's fault, and the parts after it not read.
#include "trace/open_trace.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

namespace {

// Two nodes, interval 1, range 250, standing for steps 1 to 3; the run time after "#".
std::string twoNodes(const std::string& header, const std::string& runTime, const std::string& secondX = "10") {
  // Node 0 stays at the origin and node 1 at (10, 0); secondX replaces the x of node 1's first
  // record alone, so a bad number there leaves the clock and the header readable.
  return "s.txt\n" + header + "\n0 1 0 0\n0 2 0 0\n0 3 0 0\nNode 0 has reached its destination.\n\n1 1 " + secondX +
         " 0\n1 2 10 0\n1 3 10 0\nNode 1 has reached its destination.\n\n#\n" + runTime;
}

// The three faults are the ones expected of each part; checked decides whether openTrace gets a
// minimum node count.
struct Case {
  const char* what;
  std::string text;
  bool checked;
  TraceFault clock, header, records;
};

}  // namespace

// Each case spoils one thing in the text, so the expected faults show which part notices it and
// that the records are not reached once the clock or the header has failed.
TEST(OpenTrace, EachPartSaysItsFaultAndStopsThoseAfterIt) {
  // Here none means NotReached, not TraceFault::None, which is ok.
  const TraceFault ok = TraceFault::None, none = TraceFault::NotReached;
  const std::vector<Case> cases = {
      {"whole", twoNodes("2 1 250 100 100 0", "3"), true, ok, ok, ok},
      {"no end section", "s.txt\n2 1 250 100 100 0\n0 1 0 0\n", true, TraceFault::Incomplete, ok, none},
      {"a run time that is no number", twoNodes("2 1 250 100 100 0", "x"), true, TraceFault::UnreadNumber, ok, none},
      {"a range that is no number", twoNodes("2 1 far 100 100 0", "3"), true, ok, TraceFault::UnreadNumber, none},
      {"one node of two wanted", twoNodes("1 1 250 100 100 0", "3"), true, ok, TraceFault::BadHeader, none},
      {"one node, not checked", twoNodes("1 1 250 100 100 0", "3"), false, ok, ok, ok},
      {"a position that is no number", twoNodes("2 1 250 100 100 0", "3", "ten"), true, ok, ok, TraceFault::UnreadNumber},
      // The blocks end at step 3: a run time of 9 claims seconds no record holds.
      {"a run time beyond the blocks", twoNodes("2 1 250 100 100 0", "9"), true, ok, ok, TraceFault::Incomplete},
      {"the same, not checked", twoNodes("2 1 250 100 100 0", "9"), false, ok, ok, ok},
      {"an exact trace without an interval", "s.txt\n2 0 250 100 100 0\ntiming exact 0 0\n#\n3", true, TraceFault::BadInterval, ok, none},
  };
  for (const Case& test : cases) {
    platform::MemoryFileSystem files;
    files.addFile("s output/s_out.txt", test.text);
    files.addFile("s output/node_ids.txt", "car\nbus\n");
    TraceOpening how;
    // Two nodes are the minimum, so a header of one node fails when checked; without a minimum,
    // neither the header nor the run time is held against the rest.
    how.minimumNodes = test.checked ? std::optional<int>(2) : std::nullopt;
    // Well above the six records these traces hold.
    how.recordBudget = 1000;
    const OpenTrace trace = openTrace(files, "s output/s_out.txt", how);
    EXPECT_TRUE(trace.opened) << test.what;
    EXPECT_EQ(trace.folder, "s output/") << test.what;
    EXPECT_EQ(trace.clockRead.fault, test.clock) << test.what;
    EXPECT_EQ(trace.headerRead.fault, test.header) << test.what;
    EXPECT_EQ(trace.recordsRead.fault, test.records) << test.what;
    // The records exist exactly when their part was read without fault.
    EXPECT_EQ(trace.records != nullptr, test.records == ok) << test.what;
    // The ids file has two lines, so node 1 is "bus" and node 2, beyond them, falls back to its
    // number. This holds in the failing cases too, as the ids are read before the trace's parts.
    EXPECT_EQ(trace.idOf(1) + trace.idOf(2), "bus2") << test.what;
  }
}

TEST(OpenTrace, KeepsTheHeaderAsWrittenAndTheReadersWords) {
  platform::MemoryFileSystem files;
  // The unreadable x sits in the second block, so the header is read and kept before the records
  // fail.
  files.addFile("s output/s_out.txt", twoNodes("2 1 250 100 100 0", "3", "ten"));
  TraceOpening how;
  how.recordBudget = 1000;
  const OpenTrace trace = openTrace(files, "s output/s_out.txt", how);
  ASSERT_TRUE(trace.header);
  EXPECT_EQ(trace.header->nodeCount, 2);
  EXPECT_EQ(trace.header->range, 250);
  ASSERT_TRUE(trace.recordsRead.unread);
  // The error carries the offending field's text, which a caller can quote.
  EXPECT_EQ(trace.recordsRead.unread->text(), "ten");
  // No file was added at this path, so openTrace returns early with opened still false.
  EXPECT_FALSE(openTrace(files, "t output/t_out.txt", how).opened);
}
