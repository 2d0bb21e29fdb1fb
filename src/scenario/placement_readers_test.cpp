/*
 * Each test feeds a reader a small scenario from a string and checks the positions, node order,
 * groups and notes of the StaticPlacement it returns. No file is opened, so the tests pin only how
 * text becomes a placement.
 */
#include "scenario/placement_readers.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(StaticPlacement, OpnetMarkersGiveOneNodePerPairAndDropSurplusValues) {
  const std::string node =
      "\t\t\t</ext-attr>\n\t\t\t<ext-attr>\n\t\t\t</ext-attr>\n\t\t\t<other/>\n"
      "\t\t\t<attr name=\"x position\" value=\"1,250.75\"/>\n\t\t\t<attr name=\"y position\" value=\"20.9\"/>\n";
  std::istringstream in("\t\t<node name=\"router_a\">\n" + node + "\t\t<node name=\"7\">\r\n" + node +
                        "\t\t\t</ext-attr>\n");  // an odd marker: its values are dropped
  // Of five closing markers, the first four form two pairs and so two nodes. The value 1,250.75
  // loses its comma and its fraction, giving 1250.
  const StaticPlacement placement = readOpnetPlacement(in);
  ASSERT_EQ(placement.positions.size(), 2u);
  EXPECT_EQ(placement.positions[1].x, 1250);
  EXPECT_EQ(placement.positions[1].y, 20);
}

TEST(StaticPlacement, CoreRoutersByNumberAndWlanMembersInOrder) {
  std::istringstream in(
      "node n3 {\n    type router\n    model router\n    iconcoords {500.9 500}\n}\n"
      "node n1 {\n    type router\n    model mdr\n    iconcoords {10.0 10.5}\n}\n"
      "node n2 {\n    type router\n    canvas c1\n    iconcoords {40 50}\n}\n"
      "node n4 {\n    type lanswitch\n}\n"
      "node n9 {\n    type wlan\n    interface-peer {e0 n2}\n    interface-peer {e1 n1}\n"
      "    interface-peer {e2 n4}\n}\n");
  const StaticPlacement placement = readCorePlacement(in);
  ASSERT_EQ(placement.positions.size(), 3u);
  EXPECT_EQ(placement.positions[0].x, 10);
  EXPECT_EQ(placement.positions[0].y, 10);
  EXPECT_EQ(placement.positions[2].x, 500);
  ASSERT_EQ(placement.wlanGroups.size(), 1u);
  // Members are indices into positions, in the order of the interface-peer lines: n2 is 1 and n1
  // is 0.
  EXPECT_EQ(placement.wlanGroups[0], (std::vector<int>{1, 0}));
  EXPECT_EQ(placement.notes, std::vector<std::string>{"Invalid wlan member 4\n"});
}
