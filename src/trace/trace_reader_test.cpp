#include "trace/trace_reader.h"
#include "trace/record_windows.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/conversions.h"

namespace {

const char* kTwoNodes =
    "run1.txt\n"
    "2 1 250 1000 800 0\n"
    "0 1 5 0\n0 2 10 0\n0 3 15 0\n"
    "Node 0 has reached its destination.\n\n"
    "1 1 1e+06 2.5\n1 2 7 8\n1 3 9 10\n"
    "Node 1 has reached its destination.\n\n"
    "#\n3.000000";

}  // namespace

TEST(TraceReader, RunTimeIsTheIntegerOfTheLastLineAfterTheHash) {
  const struct {
    const char* text;
    std::optional<int> runTime;
  } cases[] = {
      {kTwoNodes, 3},
      {"t\n#\n1001.000000", 1001},
      {"t\r\n#\r\n42\r\n", 42},
      {"t\n#\n1e+06", 1},                 // exponent notation: the mantissa's integer part
      {"t\n2 1 250 1 1 0\n0 1 5 0\n", std::nullopt},  // no end section
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    EXPECT_EQ(readRunTime(in), c.runTime) << c.text;
  }
  std::istringstream notANumber("t\n#\nend");
  EXPECT_THROW(readRunTime(notANumber), BadConversion);
}

TEST(TraceReader, HeaderTakesTheIntegerPartOfIntervalAndRange) {
  std::istringstream in("title\n20 5.0 250.7 1000 800.5 0\n");
  const TraceHeader header = readTraceHeader(in);
  EXPECT_EQ(header.nodeCount, 20);
  EXPECT_EQ(header.interval, 5);
  EXPECT_EQ(header.range, 250);
  EXPECT_EQ(header.areaX, 1000);
  EXPECT_EQ(header.areaY, 800.5);
  std::istringstream empty("title only\n");
  EXPECT_EQ(readTraceHeader(empty).nodeCount, 0);
}

TEST(TraceReader, RecordsOfEveryBlockWithExponentsTabsAndCrLf) {
  std::string text = kTwoNodes;
  std::istringstream in(text);
  readTraceHeader(in);
  const auto store = readRecords(in, 2, 3, false);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->blockStart, (std::vector<size_t>{0, 3, 6}));
  EXPECT_EQ(store->positionAt(1, 0)->x, 1e6);
  EXPECT_EQ(store->positionAt(0, 2)->x, 15);
  EXPECT_EQ(store->positionAt(0, 3)->x, 15);  // past its block a node stays at its last record
  EXPECT_EQ(store->positionAt(1, 9)->y, 10);

  std::istringstream windows("0 1\t5  0\r\nNode 0 has reached its destination.\r\n\r\n1 1 6 7\r\n"
                             "Node 1 has reached its destination.\r\n\r\n#\r\n1");
  const auto fromWindows = readRecords(windows, 2, 1, false);
  ASSERT_TRUE(fromWindows);
  EXPECT_EQ(fromWindows->positionAt(0, 0)->x, 5);
  EXPECT_EQ(fromWindows->positionAt(1, 0)->y, 7);
}

TEST(TraceReader, BlocksAreCutAtTheRunTime) {
  std::istringstream in(kTwoNodes);
  readTraceHeader(in);
  const auto store = readRecords(in, 2, 2, false);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->blockStart, (std::vector<size_t>{0, 2, 4}));
  EXPECT_EQ(store->positionAt(0, 2)->x, 10);
  EXPECT_EQ(store->positionAt(1, 2)->x, 7);
}

TEST(TraceReader, IncompleteTracesAreRefused) {
  const char* cases[] = {
      // the file ends inside the last block
      "t\n2 1 250 9 9 0\n0 1 5 0\nNode 0 has reached its destination.\n\n1 1 5 0\n",
      // a block is missing: the end section comes first
      "t\n3 1 250 9 9 0\n0 1 5 0\nNode 0 has reached its destination.\n\n1 1 5 0\n"
      "Node 1 has reached its destination.\n\n#\n2",
      // a block without any record
      "t\n2 1 250 9 9 0\nNode 0 has reached its destination.\n\n1 1 5 0\n"
      "Node 1 has reached its destination.\n\n#\n2",
  };
  for (const char* text : cases) {
    std::istringstream in(text);
    const TraceHeader header = readTraceHeader(in);
    EXPECT_FALSE(readRecords(in, header.nodeCount, 2, false)) << text;
  }
}

TEST(TraceReader, TextInARecordThrows) {
  std::istringstream in("0 1 5 north\nNode 0 has reached its destination.\n\n");
  EXPECT_THROW(readRecords(in, 1, 1, false), BadConversion);
  std::istringstream shortLine("0 1 5\nNode 0 has reached its destination.\n\n");
  EXPECT_THROW(readRecords(shortLine, 1, 1, false), BadConversion);
}

TEST(TraceReader, ExactRecordsSayWhenANodeIsAbsent) {
  std::istringstream in("t\n2 0.5 250 9 9 0\ntiming exact 0 0\n0 0 - -\n0 0.5 3 4\n0 1 5 6\n"
                        "Node 0 has reached its destination.\n\n1 0 1 1\n1 0.5 - -\n1 1 2 2\n"
                        "Node 1 has reached its destination.\n\n#\n1");
  readTraceHeader(in);
  const auto store = readRecords(in, 2, 2, true);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->positionAt(0, 0));  // not come yet
  EXPECT_EQ(store->positionAt(0, 1)->y, 4);
  EXPECT_EQ(store->positionAt(1, 0)->x, 1);
  EXPECT_FALSE(store->positionAt(1, 1));  // away at 0.5 s
  EXPECT_EQ(store->positionAt(1, 2)->x, 2);
  // Design timing has no absence: "-" there is no number.
  std::istringstream design("0 1 - -\nNode 0 has reached its destination.\n\n");
  EXPECT_THROW(readRecords(design, 1, 1, false), BadConversion);
}

// Absences before a node's first position and after its last are not held: a vehicle present for
// a few samples of many costs those samples. What it says at every second stays the same.
TEST(TraceReader, AbsencesAtTheEndsOfABlockAreNotHeld) {
  // Node 0 comes at 2, is away at 4 and leaves after 5; node 1 never comes; node 2 is always there.
  const char* said[] = {"- -", "- -", "1 1", "2 2", "- -", "3 3", "- -", "- -"};
  std::string text = "t\n3 1 250 9 9 0\ntiming exact 0 0 heights\n";
  for (int t = 0; t < 8; ++t) text += "0 " + std::to_string(t) + " " + said[t] + (said[t][0] == '-' ? " -" : " 7") + "\n";
  text += "Node 0 has reached its destination.\n\n";
  for (int t = 0; t < 8; ++t) text += "1 " + std::to_string(t) + " - - -\n";
  text += "Node 1 has reached its destination.\n\n";
  for (int t = 0; t < 8; ++t) text += "2 " + std::to_string(t) + " 5 " + std::to_string(t) + " 3\n";
  text += "Node 2 has reached its destination.\n\n#\n7";
  std::istringstream in(text);
  readTraceHeader(in);
  const auto store = readRecords(in, 3, 7, true, true);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->records.size(), 4u + 0u + 8u);  // node 0 from 2 to 5
  EXPECT_EQ(store->longestBlock(), 8u);
  for (int t = 0; t < 10; ++t) {  // past the last record, the last holds
    const std::optional<Position> at = store->positionAt(0, t);
    const bool present = t == 2 || t == 3 || t == 5;
    ASSERT_EQ(at.has_value(), present) << t;
    if (present) {
      EXPECT_EQ(at->x, t == 5 ? 3 : t - 1) << t;
    }
    EXPECT_EQ(store->heightAt(0, t), present ? 7 : 0) << t;
    EXPECT_FALSE(store->positionAt(1, t)) << t;
    ASSERT_TRUE(store->positionAt(2, t)) << t;
    EXPECT_EQ(store->positionAt(2, t)->y, std::min(t, 7)) << t;
    EXPECT_EQ(store->heightAt(2, t), 3) << t;
  }
}

// Absences at consecutive samples are one line with their count; read, it says what as many lines
// would. A count is a whole number of at least one, and no run reaches past the cut.
TEST(TraceReader, ARunOfAbsencesIsOneLine) {
  const std::string head = "t\n2 1 250 9 9 0\ntiming exact 0 0 heights\n";
  const std::string node1 = "1 0 1 1 1\n1 1 - - - 6\nNode 1 has reached its destination.\n\n#\n6";
  std::istringstream runs(head + "0 0 - - - 2\n0 2 4 5 6\n0 3 - - - 3\n0 6 7 8 9\nNode 0 has reached its destination.\n\n" + node1);
  readTraceHeader(runs);
  const auto store = readRecords(runs, 2, 6, true, true);
  ASSERT_TRUE(store);
  for (int t = 0; t <= 6; ++t) {
    const std::optional<Position> at = store->positionAt(0, t);
    ASSERT_EQ(at.has_value(), t == 2 || t == 6) << t;
    if (at) {
      EXPECT_EQ(at->x, t == 2 ? 4 : 7) << t;
    }
    EXPECT_EQ(store->heightAt(0, t), t == 2 ? 6 : t == 6 ? 9 : 0) << t;
    EXPECT_EQ(store->positionAt(1, t).has_value(), t == 0) << t;
  }
  EXPECT_EQ(store->longestBlock(), 7u);
  // Cut at 2: node 1's run of six stops there, and node 0 is read to its second position.
  std::istringstream cut(head + "0 0 - - - 2\n0 2 4 5 6\n0 3 - - - 3\n0 6 7 8 9\nNode 0 has reached its destination.\n\n" + node1);
  readTraceHeader(cut);
  const auto early = readRecords(cut, 2, 2, true, true);
  ASSERT_TRUE(early);
  EXPECT_EQ(early->longestBlock(), 3u);
  EXPECT_EQ(early->positionAt(0, 2)->y, 5);
  EXPECT_FALSE(early->positionAt(1, 2));
  for (const char* count : {"0", "-2", "many"}) {
    std::istringstream bad("t\n1 1 250 9 9 0\ntiming exact 0 0\n0 0 - - " + std::string(count) +
                           "\nNode 0 has reached its destination.\n\n#\n1");
    readTraceHeader(bad);
    EXPECT_THROW(readRecords(bad, 1, 1, true), BadConversion) << count;
  }
}
