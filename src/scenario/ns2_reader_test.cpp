/*
 * Feeds short in-memory movement scripts to readNs2Scenario and checks the nodes, starts, events,
 * notes and stated values that come back. Tests that go through read() leave followsSimulator at
 * its default of false and so get the design's reading; those of the simulator's reading call
 * readNs2Scenario with true. Where notes are compared as a whole vector, their wording, their
 * order and the absence of further notes are all fixed. Line numbers in notes count the "\n" in
 * the script text, not the rows of the string literals. Sizes are checked with ASSERT before
 * elements are indexed where a short vector would otherwise be read past its end.
 */
#include "scenario/ns2_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

Ns2Scenario read(const std::string& text) {
  std::istringstream in(text);
  return readNs2Scenario(in);
}

}  // namespace

// The setdest precedes both nodes' positions, so its node index can be settled only once the whole
// script is read: the numbers {7, 1234} give ranks 0 and 1. Node 7's lines also mix a tab,
// repeated blanks, an exponent and a "\r\n" ending.
TEST(Ns2Reader, PositionsInAnyOrderAndNodesByRankOfTheirNumber) {
  const Ns2Scenario s = read(
      "$ns_ at 50.0 \"$node_(1234) setdest 10 20 1.5\"\n"
      "$node_(1234) set Z_ 0.000000000000\n"
      "$node_(1234) set Y_ 239.43\n"
      "$node_(1234) set X_ 83.36\n"
      "$node_(7)\tset X_   1e3\r\n"
      "$node_(7) set Y_ 15\n");
  EXPECT_EQ(s.nodeNumbers, (std::vector<long long>{7, 1234}));
  ASSERT_EQ(s.starts.size(), 2u);
  EXPECT_EQ(s.starts[0].x, 1000);
  EXPECT_EQ(s.starts[0].y, 15);
  EXPECT_EQ(s.starts[1].x, 83.36);
  EXPECT_EQ(s.starts[1].y, 239.43);
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].node, 1);  // node 1234 has rank 1
  EXPECT_EQ(s.events[0].time, 50);
  EXPECT_EQ(s.events[0].target.x, 10);
  EXPECT_EQ(s.events[0].target.speed, 1.5);
  EXPECT_TRUE(s.notes.empty());
}

// The indented comment holds a complete setdest for 3.0 s; if "#" counted only in the first
// column, there would be three events.
TEST(Ns2Reader, CommentsGodLinesAndShortLinesSwallowNothing) {
  const Ns2Scenario s = read(
      "# nodes: 2, pause: 0.00, max speed: 1.00\n"
      "$node_(0) set X_ 1\n$node_(0) set Y_ 2\n$node_(0) set Z_ 0\n"
      "$ns_ at 0.0 \"$node_(0) setdest 5 6 1\"\n"
      "  # $ns_ at 3.0 \"$node_(0) setdest 50 60 1\"\n"
      "$ns_ at 2.0 \"$god_ set-dist 0 1 1\"\n"
      "$god_ set-dist 0 1 16777215\n"
      "\n"
      "$ns_ at 4 \"$node_(0) setdest 7 8 2\"\n");
  ASSERT_EQ(s.events.size(), 2u);
  EXPECT_EQ(s.events[0].time, 0);
  EXPECT_EQ(s.events[1].time, 4);
  EXPECT_EQ(s.events[1].target.y, 8);
  EXPECT_EQ(s.events[1].order, 1);
}

TEST(Ns2Reader, SkippedInputIsNoted) {
  const Ns2Scenario s = read(
      "$node_(0) set X_ 1\n$node_(0) set Y_ 2\n"
      "$ns_ at 1.0 \"$node_(0) setdest 5 6\"\n"
      "$ns_ at 2.0 \"$node_(0) set X_ 9\"\n"
      "$ns_ at 3.0 \"$node_(0) set Y_ 9\"\n"
      "$ns_ at 4.0 \"$node_(3) setdest 5 6 1\"\n"
      "$ns_ at 5.0 \"$node_(3) setdest 5 6 1\"\n"
      "$ns_ at 6.0 \"$node_(0) setdest 5 6 fast\"\n"
      "$node_(5) set Y_ 4\n");
  EXPECT_EQ(s.starts.size(), 1u);  // node 5 has no X_ line
  EXPECT_TRUE(s.events.empty());
  EXPECT_EQ(s.notes, (std::vector<std::string>{
                         "Line 3: setdest skipped\n",
                         "Timed position of node 0 skipped\n",
                         "Line 8: setdest skipped\n",
                         "Events of node 3 skipped: no initial position\n",
                     }));
}

// The same kinds of line as in the design's reading, with the other outcome: node 3 gets index 1
// from its setdest alone, and only the unreadable "far" is dropped.
TEST(Ns2Reader, InExactTimingTimedPositionsAreEventsAndEventsMakeNodes) {
  std::istringstream in(
      "$node_(0) set X_ 1\n$node_(0) set Y_ 2\n"
      "$ns_ at 2.0 \"$node_(0) set X_ 9\"\n"
      "$ns_ at 3.5 \"$node_(0) set Y_ 8\"\n"
      "$ns_ at 4.0 \"$node_(3) setdest 5 6 1\"\n"
      "$ns_ at 5.0 \"$node_(0) set X_ far\"\n");
  const Ns2Scenario s = readNs2Scenario(in, true);
  EXPECT_EQ(s.nodeNumbers, (std::vector<long long>{0, 3}));
  EXPECT_EQ(s.starts[1].x, 0);
  EXPECT_EQ(s.starts[1].y, 0);
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].kind, EventKind::PlaceX);
  EXPECT_EQ(s.events[0].target.x, 9);
  EXPECT_EQ(s.events[1].kind, EventKind::PlaceY);
  EXPECT_EQ(s.events[1].time, 3.5);
  EXPECT_EQ(s.events[1].target.y, 8);
  EXPECT_EQ(s.events[2].node, 1);
  EXPECT_EQ(s.notes, (std::vector<std::string>{"Line 6: position skipped\n",
                                               "Node 3 has events but no initial position: it starts at (0, 0)\n"}));
}

TEST(Ns2Reader, HeadersStateTheAreaAndTheDuration) {
  std::istringstream in("#\n# nodes: 30, pause: 500.00, max speed: 1.00  max x = 800.00, max y: 700.00\n"
                        "# nodes: 4, max time: 27.000000, max x: 1, max y: 1\n$node_(0) set X_ 1\n$node_(0) set Y_ 2\n");
  const Ns2Scenario s = readNs2Scenario(in, true);
  EXPECT_EQ(s.stated.maxX, 800.0);
  EXPECT_EQ(s.stated.maxY, 700.0);
  EXPECT_EQ(s.stated.duration, "27.000000");
}

// The semicolon is tried attached to the number, standing alone between blanks, and after the
// closing quote.
TEST(Ns2Reader, ATrailingSemicolonEndsTheCommand) {
  const Ns2Scenario s = read(
      "$node_(0) set X_ 5.0;\n$node_(0) set Y_ 7 ; \n"
      "$ns_ at 1 \"$node_(0) setdest 100 0 2\";\n");
  ASSERT_EQ(s.starts.size(), 1u);
  EXPECT_EQ(s.starts[0].x, 5);
  EXPECT_EQ(s.starts[0].y, 7);
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].target.x, 100);
  EXPECT_TRUE(s.notes.empty());
}

TEST(Ns2Reader, PositionsThatAreNotNumbersAndEventsThatCannotHappenAreSkipped) {
  const Ns2Scenario s = read(
      "$node_(0) set X_ 1\n$node_(0) set Y_ abc\n"
      "$node_(1) set X_ abc\n$node_(1) set Y_ 4\n"
      "$node_(2) set X_\n"
      "$ns_ at 1 \"$node_(0) setdest 100 0 -1\"\n"
      "$ns_ at -2 \"$node_(0) setdest 900 900 1\"\n"
      "$ns_ at 3 \"$node_(0) setdest 10 20 0\"\n"
      "$ns_ at 1e12 \"$node_(0) setdest 30 30 1\"\n"
      "$ns_ at 4 \"$node_(0) setdest 1e300 1e300 1\"\n"
      "$node_(3) set X_ 2e9\n"
      "$ns_ at 1000000 \"$node_(0) setdest -1e9 1e9 1\"\n");
  ASSERT_EQ(s.starts.size(), 1u);  // nodes 1 and 2 have no X_ that is a number
  EXPECT_EQ(s.nodeNumbers, std::vector<long long>{0});
  EXPECT_EQ(s.starts[0].y, 0);  // not set by "abc"
  ASSERT_EQ(s.events.size(), 2u);  // a speed of 0 is a legal event, and so are the extremes
  EXPECT_EQ(s.events[0].time, 3);
  EXPECT_EQ(s.events[1].target.x, -1e9);
  EXPECT_EQ(s.notes, (std::vector<std::string>{
                         "Line 2: position skipped\n",
                         "Line 3: position skipped\n",
                         "Line 5: position skipped\n",
                         "Line 6: setdest skipped\n",
                         "Line 7: setdest skipped\n",
                         "Line 9: setdest skipped\n",
                         "Line 10: setdest skipped\n",
                         "Line 11: position skipped\n",
                     }));
}
