/*
 * Pins down the clock's arithmetic and its refusals on two-node traces held in string streams.
 * clockOf puts a trace together and reads it, readClock expects that to succeed, and headerWith
 * supplies a header apart from the trace's own text, so that header checks can vary without
 * rewriting the trace. The tests take design timing, exact timing, refused traces and header
 * checks in turn.
 */
#include "trace/trace_clock.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The text ends with the # line, so what clockOf appends becomes the end section's value. The
// clock does not parse the records themselves, so both timings can share these blocks.
const char* kBlocks = "0 1 5 0\nNode 0 has reached its destination.\n\n1 1 6 0\nNode 1 has reached its destination.\n\n#\n";

std::variant<TraceClock, ClockProblem> clockOf(const std::string& header, const std::string& end, double limit = 0) {
  // header has to bring its own line ends; end gets none, as in a written trace.
  std::istringstream in("title\n" + header + kBlocks + end);
  return TraceClock::read(in, limit);
}

TraceClock readClock(const std::string& header, const std::string& end, double limit = 0) {
  const auto read = clockOf(header, end, limit);
  // EXPECT_TRUE only records the failure; std::get then throws on the wrong alternative, which
  // ends the test.
  EXPECT_TRUE(std::holds_alternative<TraceClock>(read)) << header << end;
  return std::get<TraceClock>(read);
}

// Fields not set here keep TraceHeader's defaults, among them a range that fits.
TraceHeader headerWith(int nodes, int interval) {
  TraceHeader header;
  header.nodeCount = nodes;
  header.interval = interval;
  return header;
}

}  // namespace

TEST(TraceClock, DesignTimingCountsSecondsAndSamplesEveryInterval) {
  const TraceClock clock = readClock("2 5 250 100 100 0\n", "12");
  EXPECT_EQ(clock.lastRecord(), 12);
  EXPECT_EQ(clock.duration(), 12);
  EXPECT_EQ(clock.runTimeText(), "12");
  EXPECT_FALSE(clock.recordsAreSamples());
  const TraceHeader header = headerWith(2, 5);
  EXPECT_EQ(clock.sampleEvery(header), 5);
  EXPECT_EQ(clock.statedInterval(header), 5);
  // After a conversion the last sample (second 9 of 12, every 5 from 4); --snapshot 7 is record 6,
  // drawn as graphViz_7.dot and named "second 6" when no sample falls on it.
  EXPECT_EQ(clock.snapshotRecord(true, false, 0, header), 9);
  EXPECT_EQ(clock.snapshotRecord(false, true, 7, header), 6);
  EXPECT_EQ(clock.snapshotRecord(false, false, 7, header), std::nullopt);
  EXPECT_EQ(clock.recordOf(7), 6);
  EXPECT_EQ(clock.snapshotTime(6), "7");
  EXPECT_EQ(clock.unsampledTime(7, 6), "6");
  // A limit below the run time cuts it; one above leaves it alone.
  EXPECT_EQ(readClock("2 5 250 100 100 0\n", "12", 10).lastRecord(), 10);
  EXPECT_EQ(readClock("2 5 250 100 100 0\n", "12", 20).lastRecord(), 12);
}

TEST(TraceClock, ExactTimingCountsSamplesFromZero) {
  const TraceClock clock = readClock("2 0.1 250 100 100 0\ntiming exact 5 6\n", "0.35");
  EXPECT_TRUE(clock.recordsAreSamples());
  EXPECT_EQ(clock.lastRecord(), 3);  // samples at 0, 0.1, 0.2, 0.3
  EXPECT_EQ(clock.duration(), 0.35);
  EXPECT_EQ(clock.runTimeText(), "0.3");
  // The whole-number interval is 0 here, as 0.1 cut to an int would be, so the exact answers must
  // come from intervalSeconds or the clock itself.
  TraceHeader header = headerWith(2, 0);
  header.intervalSeconds = 0.1;
  EXPECT_EQ(clock.sampleEvery(header), 1);
  EXPECT_EQ(clock.statedInterval(header), 0.1);
  EXPECT_EQ(clock.snapshotRecord(true, false, 0, header), 3);
  EXPECT_EQ(clock.snapshotRecord(false, true, 1, header), 10);  // 10 × 0.1 is 1 within a billionth
  EXPECT_EQ(clock.recordOf(1), 10);
  EXPECT_EQ(clock.snapshotTime(2), "0.2");
  EXPECT_EQ(clock.unsampledTime(1, 10), "1");
  // The limit 2 shortens 2.5 s and leaves samples at 0, 0.5, 1, 1.5 and 2, so the last index is 4.
  const TraceClock cut = readClock("2 0.5 250 100 100 0\ntiming exact 0 0\n", "2.5", 2);
  EXPECT_EQ(cut.duration(), 2);
  EXPECT_EQ(cut.lastRecord(), 4);
}

TEST(TraceClock, RefusesTracesItCannotCount) {
  // The first two cases have a valid end section, so only the interval can be at fault. Where a
  // line follows the value, the line before the last is no longer #, so the trace is Incomplete
  // before "more" is converted to a number.
  const struct {
    std::string header, end;
    ClockProblem problem;
  } cases[] = {
      {"2 x 250 100 100 0\ntiming exact 0 0\n", "3", ClockProblem::BadInterval},
      {"2 -1 250 100 100 0\ntiming exact 0 0\n", "3", ClockProblem::BadInterval},
      {"2 0.5 250 100 100 0\ntiming exact 0 0\n", "-1", ClockProblem::Incomplete},
      {"2 0.5 250 100 100 0\ntiming exact 0 0\n", "1000000", ClockProblem::Incomplete},  // two million samples
      {"2 0.5 250 100 100 0\ntiming exact 0 0\n", "3\nmore", ClockProblem::Incomplete},   // no end section last
      {"2 5 250 100 100 0\n", "12\nmore", ClockProblem::Incomplete},
  };
  for (const auto& c : cases) {
    const auto read = clockOf(c.header, c.end);
    // ASSERT leaves the test on failure, so std::get below cannot meet the wrong alternative.
    ASSERT_TRUE(std::holds_alternative<ClockProblem>(read)) << c.header << c.end;
    EXPECT_EQ(std::get<ClockProblem>(read), c.problem) << c.header << c.end;
  }
}

TEST(TraceClock, ChecksTheHeaderAgainstTheRunTime) {
  const TraceClock design = readClock("2 5 250 100 100 0\n", "12");
  // headerProblem returns the first problem it finds, so each refused header or trace here breaks
  // just one rule.
  EXPECT_EQ(design.headerProblem(headerWith(1, 5), 2), "Invalid number of nodes\n");
  EXPECT_EQ(design.headerProblem(headerWith(2, 14), 2), "Invalid refresh interval\n");  // more than run time + 1
  // Interval 13 on run time 12 samples record 12 alone, the longest interval that fits.
  EXPECT_EQ(design.headerProblem(headerWith(2, 13), 2), std::nullopt);
  TraceHeader wide = headerWith(2, 5);
  wide.rangeFits = false;
  EXPECT_EQ(design.headerProblem(wide, 2), "Invalid transmission range\n");
  // A scenario without movement: an exact trace of the sample at 0 alone is whole; a design trace needs a second.
  EXPECT_EQ(readClock("2 1 250 100 100 0\ntiming exact 0 0\n", "0").headerProblem(headerWith(2, 1), 2), std::nullopt);
  EXPECT_EQ(readClock("2 1 250 100 100 0\n", "0").headerProblem(headerWith(2, 1), 2), "Invalid run time\n");
}
