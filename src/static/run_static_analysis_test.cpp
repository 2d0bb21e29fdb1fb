// Operation "3" end to end, with files worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "memory_workspace.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Nodes at x = 0, 100.6 and 200.9. The setdest at 5.0 s moves node 2 later on and must leave the
// initial placement as it is.
const char* kLine =
    "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100.6\n$node_(1) set Y_ 0\n"
    "$node_(2) set X_ 200.9\n$node_(2) set Y_ 0\n$ns_ at 5.0 \"$node_(2) setdest 900 0 10\"\n";

// The tool's answers, one to a line: operation 3, the path, whether a snapshot is wanted, a range
// of 150 m, the extension and the mode. Tests that need another range write the text out
// themselves.
std::string command(const std::string& path, const std::string& extension, const std::string& mode,
                    const std::string& dot = "true") {
  return "3\n" + path + "\n" + dot + "\n150\n" + extension + "\n" + mode + "\n";
}

struct StaticFiles {
  std::string neighbours, most, paths, diameter, components, centrality;
};

// The braces fill the members by position, so the files must be named in the order in which the
// struct declares them.
StaticFiles readStaticFiles(const MemoryWorkspace& folder, const std::string& outputFolder) {
  const auto file = [&](const char* name) { return folder.read(outputFolder + "/" + name); };
  return {file("average_neighbours.txt"), file("most_neighbours.txt"), file("average_path_length.txt"),
          file("diameter.txt"), file("components.txt"), file("node_centrality.txt")};
}

}  // namespace

// Links 0-1 (100.6 m) and 1-2 (100.3 m); 0 to 2 is 200 m, each link cut before it is added.
TEST(StaticAnalysis, ThreeNodesOnALine) {
  MemoryWorkspace folder;
  folder.write("line.txt", kLine);
  const ToolRun run = folder.run(command("line.txt", ".txt", "single"));
  EXPECT_EQ(run.exitStatus, 0);
  const StaticFiles files = readStaticFiles(folder, "line output");
  // Neighbours 1, 2 and 1 make 4 over 3 nodes.
  EXPECT_EQ(files.neighbours, "1.33333");
  // The node with the most, and its number of neighbours in brackets.
  EXPECT_EQ(files.most, "1  (2)");
  // Over the six ordered pairs: four of 1 hop and 100 m, two of 2 hops and 200 m, so 8 / 6 hops
  // and 800 / 6 m.
  EXPECT_EQ(files.paths, "1.33333 133.333");
  EXPECT_EQ(files.diameter, "2 200");
  EXPECT_EQ(files.components, "1");
  // Node 1 is the one node that lies between two others.
  EXPECT_EQ(files.centrality, "1 ");
  // The tidy table: the same figures, and over the connected pairs (here all six) as well.
  EXPECT_EQ(folder.read("line output/static.csv"),
            "range,nodes,links,avg_neighbours,max_neighbours,components,avg_path_hops,avg_path_metres,"
            "avg_path_hops_connected,avg_path_metres_connected,diameter_hops,diameter_metres,"
            "range_by_type,equipped,stations,distance,shadowing_db,path_loss_exponent,seed\n"
            "150,3,2,1.3333333333333333,2,1,1.3333333333333333,133.33333333333334,1.3333333333333333,"
            "133.33333333333334,2,200,,1,0,2d,0,,\n");
  // The snapshot keeps the places as given, 100.6 and 200.9; the cut to whole metres applies to
  // link lengths.
  EXPECT_EQ(folder.read("line output/graphViz_static.dot"),
            "Graph G {\n0 [pos= \"0,0!\"];\n1 [pos= \"100.6,0!\"];\n2 [pos= \"200.9,0!\"];\n0--1;\n1--2;\n}");
  // The log is compared whole, so one line more or less fails the test.
  EXPECT_EQ(folder.read("out.put"),
            "line.txt\nBeginning to read file...\nCreating statistics...\nCreating output files...\n"
            "Statistics were successfully created for: line.txt\n");
}

TEST(StaticAnalysis, IsolatedNodesLeaveUnreachablePairsOut) {
  MemoryWorkspace folder;
  // Neighbours stand 500 m apart against a range of 150 m, so no link forms.
  folder.write("far.txt",
                 "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 500\n$node_(1) set Y_ 0\n"
            "$node_(2) set X_ 1000\n$node_(2) set Y_ 0\n$node_(3) set X_ 1500\n$node_(3) set Y_ 0\n");
  ASSERT_EQ(folder.run(command("far.txt", ".txt", "single", "false")).exitStatus, 0);
  const StaticFiles files = readStaticFiles(folder, "far output");
  EXPECT_EQ(files.neighbours, "0");
  // All four tie at 0 neighbours, and ties are listed from the highest index down.
  EXPECT_EQ(files.most, "3 2 1 0  (0)");
  EXPECT_EQ(files.paths, "0 0");
  // Without any link the diameter is still written as 1 hop, of 0 m.
  EXPECT_EQ(files.diameter, "1 0");
  EXPECT_EQ(files.components, "4");
  // Nobody lies between others, so all nodes tie here too.
  EXPECT_EQ(files.centrality, "3 2 1 0 ");
  EXPECT_FALSE(folder.exists("far output/graphViz_static.dot"));
}

TEST(StaticAnalysis, OpnetMarkersAndCoreWlanGroups) {
  MemoryWorkspace folder;
  // The first marker is followed by three lines to pass over, the second marker among them, and
  // then by x and y. Three tabs and 31 characters precede each value, so it starts at the 35th;
  // rewording these lines would move it.
  const std::string node =
      "\t\t\t</ext-attr>\n\t\t\t<ext-attr>\n\t\t\t</ext-attr>\n\t\t\t<other/>\n"
      "\t\t\t<attr name=\"x position\" value=\"%X\"/>\n\t\t\t<attr name=\"y position\" value=\"0\"/>\n";
  std::string twoNodes = node + node;
  // Each call fills the first %X still left: the first node's, then the second's.
  twoNodes.replace(twoNodes.find("%X"), 2, "1,000.5");
  twoNodes.replace(twoNodes.find("%X"), 2, "1,149.9");
  folder.write("op.xml", twoNodes);
  ASSERT_EQ(folder.run(command("op.xml", ".xml", "single")).exitStatus, 0);
  EXPECT_EQ(readStaticFiles(folder, "op output").diameter, "1 149");  // 1000 and 1149: one link
  EXPECT_EQ(folder.read("op output/graphViz_static.dot"),
            "Graph G {\n0 [pos= \"1000,0!\"];\n1 [pos= \"1149,0!\"];\n0--1;\n}");

  // Nodes n1 (10, 10) and n2 (40, 50) in one wlan with n4, which is not a node: one link of 50 m,
  // written in member order; n3 stands alone.
  folder.write("c.imn",
               "node n1 {\n    type router\n    model mdr\n    iconcoords {10 10}\n}\n"
            "node n2 {\n    type router\n    iconcoords {40 50}\n}\n"
            "node n3 {\n    type router\n    iconcoords {500 500}\n}\n"
            "node n9 {\n    type wlan\n    interface-peer {e0 n2}\n    interface-peer {e1 n1}\n"
            "    interface-peer {e2 n4}\n}\n");
  ASSERT_EQ(folder.run(command("c.imn", ".imn", "single")).exitStatus, 0);
  const StaticFiles core = readStaticFiles(folder, "c output");
  // Two of the three nodes have one neighbour each: 2 / 3.
  EXPECT_EQ(core.neighbours, "0.666667");
  EXPECT_EQ(core.most, "1 0  (1)");
  // Pairs without a path add nothing but still count in the divisor: 2 hops and 100 m over six
  // ordered pairs.
  EXPECT_EQ(core.paths, "0.333333 16.6667");
  // 30 m across and 40 m up make 50 m.
  EXPECT_EQ(core.diameter, "1 50");
  EXPECT_EQ(core.components, "2");
  // A single link has no node in between, so all three tie.
  EXPECT_EQ(core.centrality, "2 1 0 ");
  EXPECT_EQ(folder.read("c output/graphViz_static.dot"),
            "Graph G {\n0 [pos= \"10,10!\"];\n1 [pos= \"40,50!\"];\n2 [pos= \"500,500!\"];\n1--0;\n}");
  // The log holds this run alone; nothing of the op.xml run before it is left.
  EXPECT_EQ(folder.read("out.put"),
            "Invalid wlan member 4\nCreating output files...\nStatistics were successfully created for: c.imn\n");
}

TEST(StaticAnalysis, FolderSkipsTracesAndGoesOnAfterFailures) {
  MemoryWorkspace folder;
  folder.makeFolder("sc");
  folder.write("sc/a.txt", kLine);
  // A trace lying beside its scenario: the folder run must not take it for a scenario of its own.
  folder.write("sc/a_out.txt", "a.txt\n3 1 250 0 0 0\n");
  // Stands between two good files, so that c.txt shows the run going on after a failure.
  folder.write("sc/b.txt", "# no node here\n");
  folder.write("sc/c.txt", kLine);
  const ToolRun run = folder.run(command("sc", ".txt", "multiple", "false"));
  // One failed scenario is enough for exit status 1, though the others were written.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(readStaticFiles(folder, "sc/a output").components, "1");
  EXPECT_EQ(readStaticFiles(folder, "sc/c output").components, "1");
  EXPECT_FALSE(folder.exists("sc/a_out output"));
  // The check is for a statistics file, and leaves open whether b's output folder exists.
  EXPECT_FALSE(folder.exists("sc/b output/components.txt"));
  const std::string log = folder.read("out.put");
  // 33 is the length of the expected opening with its three line ends; a change of the text needs
  // the number changed too.
  EXPECT_EQ(log.substr(0, 33), "\nFile path sc has been located.\n\n");
  EXPECT_NE(log.find("No nodes found in b.txt\n"), std::string::npos);
  EXPECT_NE(log.find("Statistics were successfully created for: c.txt\n"), std::string::npos);
}

TEST(StaticAnalysis, RefusedPathsAndFiles) {
  MemoryWorkspace folder;
  const struct {
    std::string command;
    std::string log;
  } cases[] = {
      {command("missing.txt", ".txt", "single"), "Unable to open file: missing.txt\n"},
      {command("missing.imn", ".imn", "single"), "Unable to open file"},
      {command("line.dat", ".txt", "single"), "The file line.dat does not end with .txt\n\n"},
      {command("nowhere", ".txt", "multiple"), "nowhere/*.txt\n\nThe file path is not valid\n\n"},
  };
  // One workspace serves all cases, and the log must equal the expected text each time, so it may
  // carry nothing over from the case before.
  for (const auto& c : cases) {
    const ToolRun run = folder.run(c.command);
    EXPECT_EQ(run.exitStatus, 1) << c.command;
    EXPECT_EQ(folder.read("out.put"), c.log) << c.command;
  }
}

TEST(StaticSamples, EverySampleAnalysesAndNs2PlacementsMatchTheReadme) {
  if (samplesFolder().empty()) GTEST_SKIP() << "shared samples folder not found";
  MemoryWorkspace folder;
  // The three folders end up side by side at the workspace's top, where a single run over "."
  // reaches them all.
  for (const char* kind : {"ns2", "core/imn-era", "core/xml-era"}) {
    for (const auto& entry : fs::directory_iterator(samplesFolder() + "/" + kind)) {
      folder.write(entry.path().filename().string(), readFile(entry.path().string()));  // read in place
    }
  }
  // One run for each extension, with 250 m as the range; the .xml scenario gets a run of its own
  // at the end.
  for (const char* extension : {".txt", ".imn"}) {
    const ToolRun run = folder.run("3\n.\nfalse\n250\n" + std::string(extension) + "\nmultiple\n");
    // tutorial3-movements1.txt is a CORE trajectory without initial positions: no nodes.
    EXPECT_EQ(run.exitStatus, extension == std::string(".txt") ? 1 : 0) << extension;
  }
  const StaticFiles scen = readStaticFiles(folder, "scen-670x670-50-600-20-0 output");
  EXPECT_EQ(scen.neighbours, "15.56");
  EXPECT_EQ(scen.components, "1");
  // Compares the hops and the space after them; the metres are left open.
  EXPECT_EQ(scen.diameter.substr(0, 2), "4 ");
  EXPECT_EQ(readStaticFiles(folder, "sumo-real50 output").neighbours, "14.913");
  EXPECT_EQ(readStaticFiles(folder, "puma-scenario-ex output").paths.substr(0, 8), "3.33333 ");
  // sample1: 13 routers, its wlan joins n5 to n9: 20 link ends; sample4: one wlan of all 10.
  EXPECT_EQ(readStaticFiles(folder, "sample1 output").neighbours, "1.53846");
  // The five joined routers form one component and the other eight stand alone: 1 + 8.
  EXPECT_EQ(readStaticFiles(folder, "sample1 output").components, "9");
  // In one wlan of ten, each node has the nine others as neighbours.
  EXPECT_EQ(readStaticFiles(folder, "sample4-nrlsmf output").neighbours, "9");

  // The CORE 7 scenario (an .xml file with a "scenario" root) places its three devices: n1-n2
  // 185.4 m and n2-n4 112.3 m apart are linked within 250 m, n1-n4 (292.1 m) not.
  const ToolRun xml = folder.run("3\ntutorial3-scenario.xml\nfalse\n250\n.xml\nsingle\n");
  EXPECT_EQ(xml.exitStatus, 0);
  // n2 has two neighbours, n1 and n4 one each: 4 / 3.
  EXPECT_EQ(readStaticFiles(folder, "tutorial3-scenario output").neighbours, "1.33333");
  EXPECT_EQ(readStaticFiles(folder, "tutorial3-scenario output").components, "1");
}

// 21 nodes every 1e8 m along the diagonal from (-1e9, -1e9) to (1e9, 1e9), range 1.5e8: a chain
// of links of 141421356 whole metres, whose end-to-end path (2828427120 m) is longer than an int.
TEST(StaticAnalysis, PathLengthsBeyondWhatAnIntHoldsAreExact) {
  MemoryWorkspace folder;
  std::string script;
  for (int k = 0; k <= 20; ++k) {
    // Whole numbers in 64 bits, from -1000000000 at k = 0 to 1000000000 at k = 20, so the script
    // holds plain digits without an exponent.
    const std::string at = std::to_string(-1000000000LL + 100000000LL * k);
    script += "$node_(" + std::to_string(k) + ") set X_ " + at + "\n$node_(" + std::to_string(k) + ") set Y_ " + at + "\n";
  }
  folder.write("diagonal.txt", script);
  // A range of 150000000 m takes in the next node at about 1.414e8 m but not the one after it at
  // about 2.83e8 m, which makes the chain.
  ASSERT_EQ(folder.run("3\ndiagonal.txt\nfalse\n150000000\n.txt\nsingle\n").exitStatus, 0);
  const StaticFiles files = readStaticFiles(folder, "diagonal output");
  // 20 times 141421356, above the 2147483647 of a 32-bit int. Cutting the sum instead of each link
  // would give 2828427124.
  EXPECT_EQ(files.diameter, "20 2828427120");
  // Ordered pairs hold 3080 hops in all over 420 pairs: 7.33333 hops of 141421356 m each.
  EXPECT_EQ(files.paths, "7.33333 1.03709e+09");
  EXPECT_EQ(files.components, "1");
}

TEST(StaticAnalysis, AFileThatCannotBeWrittenIsNamedAndFailsTheRun) {
  const struct {
    const char* blocked;  // a folder in the way of this file
    const char* log;
  } cases[] = {
      {"line output/diameter.txt.tmp", "Unable to make diameter file:\nline output/diameter.txt\n"},
      {"line output/components.txt.tmp", "Unable to make components file:\nline output/components.txt\n"},
      // The snapshot is not a statistics file: they are still written, but the run fails.
      {"line output/graphViz_static.dot", "Unable to make graphViz visualization:\nline output/graphViz_static.dot\n"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace folder;
    folder.write("line.txt", kLine);
    // A folder already bearing the name makes it impossible to create the file, be it the
    // temporary one or the snapshot itself.
    folder.makeFolder(c.blocked);
    const ToolRun run = folder.run(command("line.txt", ".txt", "single"));
    EXPECT_EQ(run.exitStatus, 1) << c.blocked;
    // The message names the final file, even where the temporary one was blocked.
    EXPECT_NE(folder.read("out.put").find(c.log), std::string::npos) << folder.read("out.put");
    // True for the snapshot case alone: a blocked statistics file leaves no average_neighbours.txt
    // behind, whereas a blocked snapshot does not hold the statistics back.
    EXPECT_EQ(folder.exists("line output/average_neighbours.txt"), std::string(c.blocked).find(".dot") != std::string::npos)
        << c.blocked;
  }
}

TEST(StaticAnalysis, ASnapshotCutByAFullDiskLeavesTheEarlierOne) {
  MemoryWorkspace folder;
  folder.write("line.txt", kLine);
  // Stands for the snapshot of an earlier run, which a failed write must not touch.
  folder.write("line output/graphViz_static.dot", "earlier");
  // The failure is set on the temporary name, since the snapshot is written there before it takes
  // its final name.
  folder.files().failWritesAfter("line output/graphViz_static.dot.tmp", 12);  // the disk fills up
  const ToolRun run = folder.run(command("line.txt", ".txt", "single"));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(folder.read("out.put").find("Unable to make graphViz visualization:\nline output/graphViz_static.dot\n"),
            std::string::npos);
  EXPECT_EQ(folder.read("line output/graphViz_static.dot"), "earlier");
  // The cut temporary file is cleared away as well, not left beside the earlier snapshot.
  EXPECT_FALSE(folder.exists("line output/graphViz_static.dot.tmp"));
}
