// CORE XML scenarios: told from OPNET exports by the root element; devices in id order, the
// wireless range and the movement file read from their configurations.
#include "scenario/core_xml_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "memory_workspace.h"

using namespace testing_support;

namespace {

std::string coreXml(const std::string& range, const std::string& movementFile) {
  return "<?xml version='1.0' encoding='UTF-8'?>\n<scenario>\n"
         "  <networks><network id=\"9\" name=\"wlan9\" model=\"basic_range\" type=\"WIRELESS_LAN\"/></networks>\n"
         "  <devices>\n"
         "    <device id=\"5\" name=\"n5\" type=\"mdr\"><position x=\"100.0\" y=\"0\"/></device>\n"
         "    <device id=\"2\" name=\"n2\" type=\"mdr\"><position x=\"0\" y=\"0\"/></device>\n"
         "  </devices>\n"
         "  <mobility_configurations>\n"
         "    <mobility_configuration node=\"9\" model=\"basic_range\"><configuration name=\"range\" value=\"" + range +
         "\"/></mobility_configuration>\n"
         "    <mobility_configuration node=\"9\" model=\"ns2script\"><configuration name=\"file\" value=\"" + movementFile +
         "\"/></mobility_configuration>\n"
         "  </mobility_configurations>\n</scenario>\n";
}

// Node 5 jumps to (300, 0) at 1 s (speed 0, as CORE does); node 2 walks 10 m at 5 m/s from 2 s.
const char* kMoves =
    "$node_(2) set X_ 0\n$node_(2) set Y_ 0\n$node_(5) set X_ 100\n$node_(5) set Y_ 0\n"
    "$ns_ at 1.0 \"$node_(5) setdest 300 0 0.00\"\n$ns_ at 2.0 \"$node_(2) setdest 10 0 5\"\n";

}  // namespace

TEST(CoreXmlReader, TheRootElementTellsACoreScenarioFromAnOpnetExport) {
  const struct {
    const char* text;
    bool core;
  } cases[] = {
      {"<scenario/>", true},
      {"<?xml version='1.0'?>\n<!-- saved by CORE -->\n<scenario name=\"x\"><devices/></scenario>", true},
      {"<?xml version=\"1.0\"?>\n<network>\n\t\t<node name=\"1\">\n</node></network>", false},
      {"<scenario><devices>", false},  // cut short
      {"not xml at all", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isCoreXml(c.text), c.core) << c.text;
}

TEST(CoreXmlReader, DevicesComeInIdOrderWithTheRangeAndTheMovementFile) {
  std::string problem;
  const std::optional<CoreXmlScenario> scenario = readCoreXml(coreXml("120", "/opt/core/moves.txt"), problem);
  ASSERT_TRUE(scenario) << problem;
  ASSERT_EQ(scenario->devices.size(), 2u);
  EXPECT_EQ(scenario->devices[0].id, 2);
  EXPECT_EQ(scenario->devices[1].id, 5);
  EXPECT_EQ(scenario->devices[1].position.x, 100.0);
  EXPECT_EQ(scenario->range, 120.0);
  EXPECT_EQ(scenario->movementFile, "/opt/core/moves.txt");

  const char* bad[] = {"<scenario><devices><device id=\"x1\"><position x=\"0\" y=\"0\"/></device></devices></scenario>",
                       "<scenario><devices><device id=\"1\"><position x=\"0\"/></device></devices></scenario>",
                       "<scenario><devices><device id=\"1\"><position x=\"nan\" y=\"0\"/></device></devices></scenario>"};
  for (const char* text : bad) EXPECT_FALSE(readCoreXml(text, problem)) << text;
  EXPECT_FALSE(readCoreXml(coreXml("far", "m.txt"), problem));
  EXPECT_EQ(problem, "a basic_range range that is not a number");
}

TEST(CoreXmlConversion, DevicesMoveByTheScriptBesideTheScenarioAndSpeedZeroJumps) {
  MemoryWorkspace space;
  space.write("study/moves.xml", coreXml("120", "/nowhere/core/tutorial/moves.txt"));
  space.write("study/moves.txt", kMoves);
  // A folder of CORE scenarios asks for no area limits.
  ASSERT_EQ(space.runFlags({"convert", "study", "--kind", "xml", "--timing", "design"}).exitStatus, 0) << space.read("out.put");
  const std::string trace = space.read("study/moves output/moves_out.txt");
  // Two nodes, interval 1, the scenario's own range, the area from positions and destinations.
  EXPECT_EQ(trace.substr(0, trace.find('\n', trace.find('\n') + 1)), "moves.xml\n2 1 120 300 0 0");
  for (const char* step : {"\n0 1 0 0\n", "\n0 2 0 0\n", "\n0 3 5 0\n", "\n0 4 10 0\n", "\n1 1 100 0\n", "\n1 2 300 0\n"}) {
    EXPECT_NE(trace.find(step), std::string::npos) << step << trace;
  }
  // In exact timing node 5 is at its destination at 1 s, the time of its speed-0 event; node 2
  // walks 10 m at 5 m/s from 2 s, and the run ends with that arrival at 4 s.
  ASSERT_EQ(space.runFlags({"convert", "study/moves.xml"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(space.read("study/moves output/moves_out.txt"),
            "study/moves.xml\n2 1 120 300 0 0\ntiming exact 0 0\n"
            "0 0 0 0\n0 1 0 0\n0 2 0 0\n0 3 5 0\n0 4 10 0\nNode 0 has reached its destination.\n\n"
            "1 0 100 0\n1 1 300 0\n1 2 300 0\n1 3 300 0\n1 4 300 0\nNode 1 has reached its destination.\n\n#\n4");
  EXPECT_EQ(space.read("study/moves output/node_ids.txt"), "2\n5\n");

  // A range on the command line holds over the scenario's.
  ASSERT_EQ(space.runFlags({"convert", "study/moves.xml", "--range", "250"}).exitStatus, 0);
  EXPECT_NE(space.read("study/moves output/moves_out.txt").find("\n2 1 250 300 0 0\n"), std::string::npos);

  // The static analysis links the devices within the scenario's range (100 m apart: one link).
  ASSERT_EQ(space.runFlags({"static", "study/moves.xml"}).exitStatus, 0);
  const std::string table = space.read("study/moves output/static.csv");
  EXPECT_EQ(table.substr(table.find('\n') + 1, 11), "120,2,1,1,1");

  // No script anywhere: said, and the scenario fails.
  space.remove("study/moves.txt");
  const ToolRun missing = space.runFlags({"convert", "study/moves.xml"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_NE(space.read("out.put").find("Unable to open file:\nstudy/moves.txt\n"), std::string::npos);
}

TEST(CoreXmlConversion, TheCoreTutorialScenarioConvertsAndAnalyses) {
  const std::string samples = samplesFolder();
  if (samples.empty()) GTEST_SKIP() << "no shared samples folder";
  MemoryWorkspace space;
  for (const char* name : {"tutorial3-scenario.xml", "tutorial3-movements1.txt"}) {
    space.write(std::string("xml-era/") + name, readFile(samples + "/core/xml-era/" + name));
  }
  const ToolRun run = space.runFlags({"convert", "xml-era/tutorial3-scenario.xml", "--analyse"});
  ASSERT_EQ(run.exitStatus, 0) << space.read("out.put");
  // Second 0: n1-n2 185.4 m and n2-n4 112.3 m apart are linked within the scenario's 275 m,
  // n1-n4 (292.1 m) not: 2 links, 4/3 neighbours, one component. Eight samples, seconds 0 to 7
  // (the script's last move is at 7 s; design timing adds a second).
  const std::string samplesTable = space.read("xml-era/tutorial3-scenario output/samples.csv");
  EXPECT_NE(samplesTable.find("\n275,0,3,2,1.3333333333333333,2,1,"), std::string::npos) << samplesTable;
  EXPECT_EQ(std::count(samplesTable.begin(), samplesTable.end(), '\n'), 9);
  EXPECT_EQ(space.read("xml-era/tutorial3-scenario output/node_ids.txt"), "1\n2\n4\n");
}
