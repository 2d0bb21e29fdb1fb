/*
 * Feeds short hand-written texts to the three OPNET parsers through string streams or plain
 * strings, so no files or run context are needed. The export test covers which node elements count
 * and which position pair belongs to them. The other two cover the trajectory side, where the
 * header gives the number of legs and each leg line is parsed by itself, with the failures a
 * caller has to expect.
 */
#include "scenario/opnet_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/conversions.h"

TEST(OpnetReader, PairsBelongToTheCountedNodeElementTheyStandIn) {
  std::istringstream in(
      "<network>\n"
      "\t\t<node name=\"0\" model=\"mobile\">\n\t\t\t</ext-attr>\n"
      "\t\t\t<attr name=\"x position\" value=\"12.5\"/>\n\t\t\t<attr name=\"y position\" value=\"7\"/>\n"
      "\t\t<node name=\"router_a\">\n\t\t\t</ext-attr>\n"
      "\t\t\t<attr name=\"x position\" value=\"999\"/>\n\t\t\t<attr name=\"y position\" value=\"999\"/>\n"
      "\t\t<node name=\"\">\n"
      "\t\t<node name=\"2\">\r\n\t\t\t</ext-attr>\r\n"
      "\t\t\t<attr name=\"x position\" value=\"1,250.75\"/>\r\n\t\t\t<attr name=\"y position\" value=\"20\"/>\r\n");
  const OpnetExport scenario = readOpnetExport(in);
  // Four elements but three nodes: router_a is not made of digits, and its 999 pair must not land
  // on node 0. The last element has \r\n line ends, which must not change its values.
  ASSERT_EQ(scenario.starts.size(), 3u);
  EXPECT_EQ(scenario.starts[0].x, 12.5);
  EXPECT_EQ(scenario.starts[0].y, 7);
  EXPECT_EQ(scenario.starts[1].x, 0);  // the empty name counts, without a pair
  EXPECT_EQ(scenario.starts[2].x, 1250.75);
  EXPECT_EQ(scenario.starts[2].y, 20);
}

TEST(OpnetReader, LegLinesWithDurationsAndPadding) {
  const struct {
    const char* line;
    double x, y, duration;
  } cases[] = {
      {"100,0,0,0h0m10s,0h0m0s,unset,unset,unset", 100, 0, 10},
      {"150, -2.5, 0, 0h0m5s, 0h0m0s", 150, -2.5, 5},
      {"1,2,0,1h0m0s,0h0m0s", 1, 2, 3600},
      {"1,2,0,0h2m0s", 1, 2, 120},
      {"1,2,0,0h1m30.5s\r", 1, 2, 90.5},
  };
  for (const auto& c : cases) {
    const TrajectoryLeg leg = parseTrajectoryLeg(c.line);
    EXPECT_EQ(leg.x, c.x) << c.line;
    EXPECT_EQ(leg.y, c.y) << c.line;
    EXPECT_EQ(leg.duration, c.duration) << c.line;
  }
  EXPECT_THROW(parseTrajectoryLeg("north,0,0,0h0m1s"), BadConversion);
  // Both coordinates convert here; the missing duration field is what throws.
  EXPECT_THROW(parseTrajectoryLeg("1,2"), BadConversion);
}

TEST(OpnetReader, HeaderGivesTheLegCount) {
  std::istringstream three("1\n2\n3\n4\n5\n6\nCoordinate_Count: 3\nstart\n");
  EXPECT_EQ(readTrajectoryHeader(three), 2);
  // Without a blank there is no count to convert, so the result is zero legs and not an exception.
  std::istringstream none("1\n2\n3\n4\n5\n6\nnoblank\n");
  EXPECT_EQ(readTrajectoryHeader(none), 0);
  std::istringstream lowest("1\n2\n3\n4\n5\n6\nCoordinate_Count: -2147483648\n");
  EXPECT_EQ(readTrajectoryHeader(lowest), std::nullopt);
}
