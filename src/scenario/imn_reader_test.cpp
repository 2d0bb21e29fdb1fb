/*
 * Feeds one small setup text to readImnSetup and checks which blocks become objects, what their
 * keys give, and how many countCoreNodes counts.
 */
#include "scenario/imn_reader.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(ImnReader, ObjectsByBlockWithTypeAndModelAnywhere) {
  // The traps are a node inside a comments block, a nested "type nothing", a type after other
  // keys, CRLF line ends and a link block.
  std::istringstream in(
      "comments {\nnode n9 { type router }\n}\n"
      "node n1 {\n    type router\n    model mdr\n    network-config {\n\ttype nothing\n    }\n"
      "    iconcoords {186.5 137.25}\n}\n\n"
      "node n2 {\n    type router\n    model router\n}\n"
      "node n3 {\n    canvas c1\n    iconcoords {1 2}\n    type router\n}\n"
      "node n4 {\r\n    type wlan\r\n    interface-peer {e0 n3}\r\n    interface-peer {e1 n1}\r\n}\r\n"
      "link l1 {\n    nodes {n1 n4}\n}\n");
  const std::vector<ImnObject> objects = readImnSetup(in);
  ASSERT_EQ(objects.size(), 4u);
  EXPECT_EQ(objects[0].name, "n1");
  EXPECT_EQ(objects[0].type, "router");
  EXPECT_EQ(objects[0].model, "mdr");
  EXPECT_EQ(objects[0].iconCoordinates, "186.5 137.25");
  // n3 has no model line.
  EXPECT_EQ(objects[2].model, "");
  EXPECT_EQ(objects[3].type, "wlan");
  EXPECT_EQ(objects[3].peers, (std::vector<std::string>{"n3", "n1"}));
  EXPECT_EQ(countCoreNodes(objects), 2);  // n1 (mdr) and n3 (no model)
}
