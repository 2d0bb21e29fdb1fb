// Operation "1" for OPNET and CORE scenarios end to end, with traces worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "memory_workspace.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Runs the whole tool on small hand-made scenarios and compares the trace, log, console text and
// exit status with values worked out beforehand. The builders below produce both sides of a
// comparison: an export or setup with its trajectories as input, and the exact trace text expected
// from it. Tests write the input into a workspace, start the tool through a command file or flags,
// then read back what it left there. The inputs and the expected texts depend on each other, so a
// changed coordinate, duration or node count must be carried into both.
const char* kExport =
    "<network>\n"
    "\t\t<node name=\"0\" model=\"mobile\">\n\t\t\t</ext-attr>\n"
    "\t\t\t<attr name=\"x position\" value=\"0\"/>\n\t\t\t<attr name=\"y position\" value=\"0\"/>\n"
    "\t\t<node name=\"router_a\">\n\t\t\t</ext-attr>\n"
    "\t\t\t<attr name=\"x position\" value=\"999\"/>\n\t\t\t<attr name=\"y position\" value=\"999\"/>\n"
    "\t\t<node name=\"1\">\n\t\t\t</ext-attr>\n"
    "\t\t\t<attr name=\"x position\" value=\"1,250.75\"/>\n\t\t\t<attr name=\"y position\" value=\"20\"/>\n"
    "</network>\n";

// The count includes the start line that the header is followed by, so a file with two legs states
// 3 points and one with no legs states 1. Callers pass it separately from the legs so that a test
// can state a count the text does not match.
std::string trajectory(const std::string& legs, int points) {
  return "Version: 3\nPosition_Unit: Meters\nAltitude_Unit: Meters\nCoordinate_Method: absolute\n"
         "Altitude_Method: absolute\nlocale: C\nCoordinate_Count: " + std::to_string(points) +
         "\n0,0,0,0h0m0s,0h0m0s,unset,unset,unset\n" + legs;
}

// Node 0 walks to (100, 0) in 10 s and on to (150, 0) in 5 s; node 1 has no trajectory file.
std::string opnetTrace(const std::string& title, const std::string& area) {
  // The second line holds two nodes, interval 1, range 250 and the area. The export has three node
  // entries, but router_a gets no block, so the entry named 1 becomes index 1.
  std::string text = title + "\n2 1 250 " + area + " 0\n";
  // Both legs run at 10 m/s (100 m in 10 s, 50 m in 5 s), so step 15 ends at x = 150 and one
  // formula covers the turn at step 10.
  for (int step = 1; step <= 15; ++step) text += "0 " + std::to_string(step) + " " + std::to_string(10 * step) + " 0\n";
  // A node without a trajectory file still gets a block with its start at step 1; its x was
  // written as 1,250.75 in the export. The closing 16 is the largest step, 15, plus one.
  return text + "Node 0 has reached its destination.\n\n1 1 1250.75 20\nNode 1 has reached its destination.\n\n#\n16";
}

// The trajectory folder takes the export's name without its extension. File numbers start at 1
// while node indexes start at 0, so run1.1.trj belongs to node 0 and run1.2.trj, which is not
// written here, to node 1.
void writeOpnetScenario(MemoryWorkspace& space, const std::string& folder) {
  space.makeFolder(folder + "/run1");
  space.write(folder + "/run1.xml", kExport);
  // The second leg has spaces after its commas and fewer fields than the first, so both spellings
  // must parse for the trace to match.
  space.write(folder + "/run1/run1.1.trj",
            trajectory("100,0,0,0h0m10s,0h0m0s,unset,unset,unset\n150, 0, 0, 0h0m5s, 0h0m0s\n", 3));
}

// Of these four node blocks the converter counts two, the number the mismatch message reports as
// "Setup: 2", and that must equal the count in the trajectory's summary line.
const char* kSetup =
    "node n1 {\n    type router\n    model mdr\n}\n"
    "node n2 {\n    type router\n    model router\n}\n"
    "node n3 {\n    canvas c1\n    type router\n}\n"
    "node n4 {\n    type wlan\n}\n";

// Nodes 6 and 9 are indexes 0 and 1. Node 9's event at 7 s comes after it has finished.
const char* kCoreTrajectory =
    "#\n# nodes: 2, max time: 5.000000, max x: 100.00, max y: 50.00\n\n"
    "$node_(6) set X_ 0.0\n$node_(6) set Y_ 0.0\n"
    "$node_(9) set X_ 10\n$node_(9) set Y_ 10\n"
    "$ns_ at 0.0 \"$node_(6) setdest 20 0 10\"\n\n"
    "$ns_ at 2.0 \"$node_(9) setdest 10 30 10\"\n"
    "$ns_ at 7.0 \"$node_(9) setdest 90 30 10\"\n";

// The trajectory with a summary line that names three nodes, which the setup does not have.
std::string threeNodeTrajectory() {
  std::string three = kCoreTrajectory;
  // Only the summary count changes; the movement lines still name two nodes, so a mismatch
  // reported for this text comes from the summary.
  three.replace(three.find("nodes: 2"), 8, "nodes: 3");
  return three;
}

// Node 0 covers its 20 m at 10 m/s in steps 1 and 2, then repeats its position. Node 1 rests until
// its event at 2 s and so first moves at step 3, reaching y = 30 at step 4. The area is the
// trajectory's 100 x 50, not the command's 1000 x 800, and the last line equals the last step
// instead of being one more.
std::string coreTrace(const std::string& title) {
  return title + "\n2 1 250 100 50 0\n"
                 "0 1 10 0\n0 2 20 0\n0 3 20 0\n0 4 20 0\n0 5 20 0\n0 6 20 0\nNode 0 has reached its destination.\n\n"
                 "1 1 10 10\n1 2 10 10\n1 3 10 20\n1 4 10 30\n1 5 10 30\n1 6 10 30\n"
                 "Node 1 has reached its destination.\n\n#\n6";
}

// The answers stand in the order the tool reads them. Interval 1 and range 250 reappear in the
// trace's second line, and an area of -1 -1 stands for limits that are not given.
std::string command(const std::string& path, const std::string& extension, const std::string& mode,
                    const std::string& area = "1000 800") {
  return "1\n" + path + "\n1 250\ntrue\n" + extension + "\n" + mode + "\n0\n" + area + "\n";
}

}  // namespace

TEST(OpnetConversion, SingleExportWithItsTrajectories) {
  MemoryWorkspace folder;
  writeOpnetScenario(folder, ".");
  const ToolRun run = folder.run(command("run1.xml", ".xml", "single"));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(folder.read("run1 output/run1_out.txt"), opnetTrace("run1.xml", "1000 800"));
  const std::string log = folder.read("out.put");
  EXPECT_EQ(log.substr(0, 54), "Beginning to read Initial setup...\nNodes found: 2\n\nFil");
  // The missing file for node 1 is only logged: the run still ends with status 0 and a full trace.
  EXPECT_NE(log.find("\n\nCould not open file run1.2.trj\n\n"), std::string::npos);
  EXPECT_NE(log.find("run1\nRunning location simulation...\n2/2 complete\n"), std::string::npos);
  EXPECT_TRUE(folder.exists("run1 output/links.txt"));
}

TEST(OpnetConversion, FolderAsksForTheAreaLimitsTheCommandFileDoesNotGive) {
  MemoryWorkspace folder;
  folder.makeFolder("sweep");
  writeOpnetScenario(folder, "sweep");
  folder.write("command.txt", command("sweep", ".xml", "multiple", "-1 -1"));
  // The answers go to the prompts in turn: 0 is refused for the x axis because limits start at 1,
  // then 500 is taken for x and 400 for y.
  const ToolRun run = folder.runWritten("0\n500\n400\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.console.find("Enter the x axis limit"), std::string::npos);
  EXPECT_NE(run.console.find("axis must be greater or equal to 1\n"), std::string::npos);
  EXPECT_EQ(folder.read("sweep/run1 output/run1_out.txt"), opnetTrace("run1.xml", "500 400"));

  // Leaving at the prompt counts as a choice of the user, so the status is 0, unlike the empty
  // input below.
  const ToolRun cancelled = folder.runWritten("exit\n");
  EXPECT_EQ(cancelled.exitStatus, 0);

  // A batch job has no console input: a failure, not a completed run that did nothing.
  folder.remove("sweep/run1 output");
  const ToolRun batch = folder.runWritten("");
  EXPECT_EQ(batch.exitStatus, 1);
  EXPECT_EQ(endingLike(folder.read("out.put"), "No area limits given\n"), "No area limits given\n");
  EXPECT_EQ(batch.errors, "manetstat: failed, see out.put: No area limits given\n");
  // The folder from the first run was removed above, so this shows that a run without limits stops
  // before it creates any output folder.
  EXPECT_FALSE(folder.exists("sweep/run1 output"));

  // Limits in the command file hold for every scenario, without a prompt.
  const ToolRun given = folder.run(command("sweep", ".xml", "multiple", "700 600"));
  EXPECT_EQ(given.exitStatus, 0);
  EXPECT_EQ(given.console.find("Enter the x axis limit"), std::string::npos);
  EXPECT_EQ(folder.read("sweep/run1 output/run1_out.txt"), opnetTrace("run1.xml", "700 600"));
}

TEST(OpnetConversion, FailedLegChecksAndMissingTrajectoriesStopTheConversion) {
  MemoryWorkspace folder;
  writeOpnetScenario(folder, ".");
  // 1e308 is itself finite and passes the destination check, but its square exceeds the range of a
  // double. The distance becomes infinite, and the first leg already fails.
  folder.write("run1/run1.1.trj", trajectory("1e308,0,0,0h0m1s\n-1e308,0,0,0h0m1s\n", 3));
  ToolRun run = folder.run(command("run1.xml", ".xml", "single"));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(endingLike(folder.read("out.put"), "ERROR calculating distance to destination for node: 0\n"),
            "ERROR calculating distance to destination for node: 0\n");
  EXPECT_FALSE(folder.exists("run1 output/links.txt"));

  folder.remove("run1");
  // An existing but empty folder yields no .trj names, which the converter treats like a folder
  // that cannot be listed: it logs the pattern it searched for, then the failure.
  folder.makeFolder("run1");
  run = folder.run(command("run1.xml", ".xml", "single"));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(endingLike(folder.read("out.put"), "run1\\*.trj\n\n\nThe file path is not valid\n\n"),
            "run1\\*.trj\n\n\nThe file path is not valid\n\n");
  run = folder.run(command("run1.xml", ".xml", "single", "-1 800"));
  EXPECT_EQ(run.exitStatus, 0);  // not given: a silent stop
}

TEST(OpnetConversion, CountsThatTheFileCannotHoldFailTheScenarioAndLeaveNoTrace) {
  // The two counts are the ends of the int range. The lowest leaves no room to subtract the start
  // point; the highest gives 2147483646 legs, of which the file holds one.
  const struct {
    std::string trajectory;
    std::string failure;
  } cases[] = {
      {trajectory("100,0,0,0h0m10s\n", -2147483647 - 1), "ERROR reading the coordinate count of run1.1.trj\n"},
      {trajectory("100,0,0,0h0m10s\n", 2147483647), "ERROR: run1.1.trj ends after 1 of its 2147483646 legs\n"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace folder;
    writeOpnetScenario(folder, ".");
    folder.write("run1/run1.1.trj", c.trajectory);
    const ToolRun run = folder.run(command("run1.xml", ".xml", "single"));
    EXPECT_EQ(run.exitStatus, 1) << c.failure;
    EXPECT_EQ(endingLike(folder.read("out.put"), c.failure), c.failure);
    EXPECT_FALSE(folder.exists("run1 output/run1_out.txt")) << c.failure;
    // In the second case the first leg has already been walked and its records handed to the
    // writer when the file ends, so neither the trace nor a temporary file may survive the
    // failure.
    EXPECT_FALSE(folder.exists("run1 output/run1_out.txt.tmp")) << c.failure;
  }
}

TEST(OpnetConversion, OnePointTrajectoryGivesOneRecord) {
  MemoryWorkspace folder;
  writeOpnetScenario(folder, ".");
  // One point means no legs, so the walk takes no step and the start is written as the single
  // record of node 0.
  folder.write("run1/run1.1.trj", trajectory("", 1));
  // A leg of no duration costs one step at which the position repeats.
  folder.write("run1/run1.2.trj", trajectory("1250.75,25,0,0h0m0s\n", 2));
  ASSERT_EQ(folder.run(command("run1.xml", ".xml", "single")).exitStatus, 0);
  EXPECT_EQ(folder.read("run1 output/run1_out.txt"),
            "run1.xml\n2 1 250 1000 800 0\n0 1 0 0\nNode 0 has reached its destination.\n\n"
            "1 1 1250.75 20\nNode 1 has reached its destination.\n\n#\n2");
}

TEST(CoreConversion, SetupAndTrajectoryGiveTheTrace) {
  MemoryWorkspace folder;
  folder.write("s.imn", kSetup);
  folder.write("s.scen", kCoreTrajectory);
  const ToolRun run = folder.run(command("s.imn", ".imn", "single"));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(folder.read("s output/s_out.txt"), coreTrace("s.imn"));
  const std::string log = folder.read("out.put");
  EXPECT_EQ(log.substr(0, 70), "Beginning to read files...\nGenerating output file...\ns.imn\nRunning loc");
  // The progress count starts at 0 of 2 nodes here, and the line before it names s.imn with its
  // extension, where the OPNET log shows run1 without one.
  EXPECT_NE(log.find("Running location simulation...\n0/2\n"), std::string::npos);
  EXPECT_TRUE(folder.exists("s output/links.txt"));
}

TEST(CoreConversion, AFlagRunTakesTheWlanRangeUnlessARangeIsGiven) {
  // The added block carries a range of 240, different from both the 250 of the command file and
  // the 100 of the flag, so the header tells which source was used.
  const std::string wlan = std::string(kSetup) +
                           "node n5 {\n    type wlan\n    custom-config {\n\tcustom-config-id basic_range\n\tconfig {\n"
                           "\trange=240\n\tbandwidth=54000000\n\t}\n    }\n}\n";
  const struct {
    std::vector<std::string> flags;
    std::string header;  // the trace's second line
  } cases[] = {
      {{"convert", "s.imn"}, "2 1 240 100 50 0"},
      {{"convert", "s.imn", "--range", "100"}, "2 1 100 100 50 0"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace folder;
    folder.write("s.imn", wlan);
    folder.write("s.scen", kCoreTrajectory);
    ASSERT_EQ(folder.runFlags(c.flags).exitStatus, 0) << c.header;
    const std::string trace = folder.read("s output/s_out.txt");
    // The title line "s.imn" and its line break take 6 characters, so the comparison starts at the
    // second line.
    EXPECT_EQ(trace.substr(6, c.header.size()), c.header);
  }
  // A command file's range holds.
  MemoryWorkspace folder;
  folder.write("s.imn", wlan);
  folder.write("s.scen", kCoreTrajectory);
  ASSERT_EQ(folder.run(command("s.imn", ".imn", "single")).exitStatus, 0);
  // The expected header has 250, so the 240 in the setup does not replace a range from a command
  // file.
  EXPECT_EQ(folder.read("s output/s_out.txt"), coreTrace("s.imn"));
}

TEST(CoreConversion, AFlagRunNamesTheTrajectoryThatDoesNotMatch) {
  MemoryWorkspace folder;
  folder.write("c/s.imn", kSetup);
  folder.write("c/s.scen", threeNodeTrajectory());
  const ToolRun run = folder.runFlags({"convert", "c", "--kind", "core"});
  EXPECT_EQ(run.exitStatus, 1);
  // The error output puts the trajectory's path before the message, which tells the user which
  // scenario of a folder failed.
  EXPECT_NE(run.errors.find("manetstat: failed, see out.put: c/s.scen: Trajectory file does not match setup file\n"),
            std::string::npos)
      << run.errors;
}

TEST(CoreConversion, TwoScenariosInOneFolderRunOnTheirOwn) {
  MemoryWorkspace folder;
  folder.makeFolder("c");
  folder.write("c/a.imn", kSetup);
  folder.write("c/a.scen", kCoreTrajectory);
  folder.write("c/b.imn", kSetup);
  std::string other = kCoreTrajectory;
  // Both texts are 15 characters long; the trailing space keeps the length. Node 0 is now sent to
  // its own start and stays at 0 0, so b's trace differs from a's and a mix-up between the two
  // would show.
  other.replace(other.find("setdest 20 0 10"), 15, "setdest 0 0 10 ");
  folder.write("c/b.scen", other);
  ASSERT_EQ(folder.run(command("c", ".imn", "multiple")).exitStatus, 0);
  EXPECT_EQ(folder.read("c/a output/a_out.txt"), coreTrace("a.imn"));
  const std::string b = folder.read("c/b output/b_out.txt");
  EXPECT_EQ(b.substr(0, 32), "b.imn\n2 1 250 100 50 0\n0 1 0 0\n0");
}

TEST(CoreConversion, MismatchesAndMissingFiles) {
  MemoryWorkspace folder;
  folder.write("s.imn", kSetup);
  folder.write("s.scen", threeNodeTrajectory());
  ToolRun run = folder.run(command("s.imn", ".imn", "single"));
  EXPECT_EQ(run.exitStatus, 1);
  const std::string mismatch = "Trajectory file does not match setup file\nSetup: 2 Trajectory: 3\n";
  EXPECT_EQ(endingLike(folder.read("out.put"), mismatch), mismatch);
  EXPECT_FALSE(folder.exists("s output/s_out.txt"));

  folder.remove("s.scen");
  run = folder.run(command("s.imn", ".imn", "single"));
  EXPECT_EQ(run.exitStatus, 1);
  // The whole log is compared, so the mismatch text of the run before must be gone: each run
  // starts out.put afresh.
  EXPECT_EQ(folder.read("out.put"), "The file s.scen does not exist.\n\n");
}

TEST(CoreSamples, Sample4ConvertsAndSample1IsAMismatch) {
  if (samplesFolder().empty()) GTEST_SKIP() << "shared samples folder not found";
  MemoryWorkspace folder;
  // The samples are copied into the workspace, so the output folders are created there and not
  // beside the shared files.
  for (const auto& entry : fs::directory_iterator(samplesFolder() + "/core/imn-era")) {
    folder.write(entry.path().filename().string(), readFile(entry.path().string()));  // read in place
  }
  ToolRun run = folder.run(command("sample4-nrlsmf.imn", ".imn", "single"));
  EXPECT_EQ(run.exitStatus, 0);
  const std::string trace = folder.read("sample4-nrlsmf output/sample4-nrlsmf_out.txt");
  // The title and its line break fill positions 0 to 18, so the search from 19 finds the end of
  // the second line, and the + 1 keeps that line break.
  EXPECT_EQ(trace.substr(0, trace.find('\n', 19) + 1), "sample4-nrlsmf.imn\n10 1 250 599.260739 547.185729 0\n");  // the area exactly
  EXPECT_NE(trace.find("Node 9 has reached its destination.\n\n#\n"), std::string::npos);
  EXPECT_TRUE(folder.exists("sample4-nrlsmf output/links.txt"));

  run = folder.run(command("sample1.imn", ".imn", "single"));
  EXPECT_EQ(run.exitStatus, 1);
  const std::string mismatch = "Trajectory file does not match setup file\nSetup: 9 Trajectory: 4\n";
  EXPECT_EQ(endingLike(folder.read("out.put"), mismatch), mismatch);
  EXPECT_FALSE(folder.exists("sample1 output/sample1_out.txt"));
}

TEST(ExactTimingConversion, OpnetLegsAndScenEventsEachTakeEffectAtTheirOwnTime) {
  MemoryWorkspace folder;
  // Node 0 walks 100 m in 10 s, then 50 m in 5 s: 125 m at 12.5 s, arriving at 15 s (the duration).
  // The box reached (x to node 1's 1250.75) widened to the 1000 x 800 limits.
  writeOpnetScenario(folder, ".");
  // No timing is named, and a flag run then uses exact timing, while the command files above give
  // whole steps.
  ASSERT_EQ(folder.runFlags({"convert", "run1.xml", "--area", "1000", "800", "--interval", "2.5"}).exitStatus, 0)
      << folder.read("out.put");
  const std::string opnet = folder.read("run1 output/run1_out.txt");
  EXPECT_EQ(opnet.substr(0, opnet.find("\n0 0 ")), "run1.xml\n2 2.5 250 1250.75 800 0\ntiming exact 0 0");
  // Exact traces begin at time 0, and 7.5 s at 10 m/s gives x = 75. The records that run on into
  // "Node" must also be the last of their block.
  for (const char* record : {"\n0 0 0 0\n", "\n0 7.5 75 0\n", "\n0 10 100 0\n", "\n0 12.5 125 0\n", "\n0 15 150 0\nNode 0",
                             "\n1 0 1250.75 20\n", "\n1 15 1250.75 20\nNode 1"}) {
    EXPECT_NE(opnet.find(record), std::string::npos) << record << opnet;
  }
  // The run time is the end of the last leg, 10 + 5 = 15 s, without the extra one that the stepped
  // trace adds.
  EXPECT_EQ(opnet.substr(opnet.size() - 4), "#\n15");

  // The .scen states 5 s; node 9 walks north at 10 m/s from 2 s and arrives at 4 s; its event at
  // 7 s lies past the end. The area is the stated 100 x 50.
  folder.write("s.imn", kSetup);
  folder.write("s.scen", kCoreTrajectory);
  ASSERT_EQ(folder.runFlags({"convert", "s.imn"}).exitStatus, 0) << folder.read("out.put");
  const std::string core = folder.read("s output/s_out.txt");
  EXPECT_EQ(core.substr(0, core.find("\n0 0 ")), "s.imn\n2 1 250 100 50 0\ntiming exact 0 0");
  for (const char* record : {"\n0 1 10 0\n", "\n0 2 20 0\n", "\n1 2 10 10\n", "\n1 3 10 20\n", "\n1 5 10 30\nNode 1"}) {
    EXPECT_NE(core.find(record), std::string::npos) << record << core;
  }
  EXPECT_EQ(core.substr(core.size() - 3), "#\n5");
  EXPECT_NE(folder.read("out.put").find("Duration: 5 s (s.scen)\n"), std::string::npos);
}
