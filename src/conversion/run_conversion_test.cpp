// Operation "1" for ns-2 scripts end to end, with traces worked out by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "memory_workspace.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The trace of kTwoNodeScript: node 0 reaches (30, 40) in two steps; node 1's event at 2.5 s
// falls due at step 3, and it walks 10 m south at 5 m/s in steps 4 and 5.
std::string twoNodeTrace(const std::string& title) {
  // The second line reads: 2 nodes, interval 1, range 250, area 100 by 90. Node 0's block ends at
  // step 4 and node 1's at step 5, so the run time in the last line is the larger, 5.
  return title + "\n2 1 250 100 90 0\n"
                 "0 1 15 20\n0 2 30 40\n0 3 30 40\n0 4 30 40\nNode 0 has reached its destination.\n\n"
                 "1 1 100 100\n1 2 100 100\n1 3 100 100\n1 4 100 95\n1 5 100 90\n"
                 "Node 1 has reached its destination.\n\n#\n5.000000";
}

// Builds a command file, one answer per line. The defaults describe a run with nothing missing; a
// test replaces one number with -1 to make that parameter "not given". The extension is fixed to
// .txt, so a path ending otherwise tests the mismatch.
std::string convertCommand(const std::string& path, const std::string& analyse, const std::string& mode,
                           const std::string& numbers = "1 250", const std::string& limit = "0") {
  return "1\n" + path + "\n" + numbers + "\n" + analyse + "\n.txt\n" + mode + "\n" + limit + "\n-1 -1\n";
}

}  // namespace

// Two runs share one workspace on purpose: the first has to create the output folder, and the
// second finds it and adds the analysis.
TEST(Ns2Conversion, SingleScriptGivesTheTraceInItsOutputFolder) {
  MemoryWorkspace folder;
  folder.makeFolder("sc");
  folder.write("sc/two.txt", kTwoNodeScript);
  ToolRun run = folder.run(convertCommand("sc\\two.txt", "false", "single"));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.console, "Analysis finished\n");
  EXPECT_EQ(folder.read("sc/two output/two_out.txt"), twoNodeTrace("sc\\two.txt"));
  const std::string log = folder.read("out.put");
  // 114 is the exact length of the expected opening, so the comparison ignores what follows it. A
  // change to one of these messages means counting again.
  EXPECT_EQ(log.substr(0, 114),
            "Nodes found: 2\n\nBeginning to read simulation from sc\\two.txt...\n\n"
            "Node 0 x: 0 y: 0 z: 0\n\nNode 1 x: 100 y: 100 z: 0\n");
  EXPECT_NE(log.find("Generating output file...\nStarting location simulation...\nsc\\two.txt\n"
                     "Running location simulation...\n1/2 complete\n"),
            std::string::npos);
  const std::string written = "\nThe location information has been successfully written to:\nsc\\two output\\two_out.txt\n\n";
  EXPECT_EQ(endingLike(log, written), written);

  // A second run reuses the folder and says so.
  run = folder.run(convertCommand("sc\\two.txt", "true", "single"));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.console, "\nsc\\two output\\ already exists.\nOutput file will be created within the folder.\n"
                         "Analysis finished\n");
  // The run time stands here as a plain 5, while the trace ends with 5.000000.
  EXPECT_EQ(folder.read("sc/two output/run_time.txt"), "5");
  EXPECT_EQ(folder.read("sc/two output/components.txt").substr(0, 8), "0 1\n1 1\n");
  // After a conversion the snapshot shows the last sample at a multiple of the interval.
  EXPECT_TRUE(folder.exists("sc/two output/graphViz_5.dot"));
}

TEST(Ns2Conversion, FolderOfScriptsIsConvertedAndAnalysed) {
  MemoryWorkspace folder;
  folder.makeFolder("sweep");
  folder.write("sweep/b.txt", kTwoNodeScript);
  folder.write("sweep/a.txt.txt", kTwoNodeScript);
  folder.write("sweep/notes.TXT", "not a script");
  const ToolRun run = folder.run(convertCommand("sweep", "true", "multiple"));
  EXPECT_EQ(run.exitStatus, 0);
  // In a folder run the trace's title is the bare file name, "b.txt", whereas a single run above
  // writes the path as given, "sc\two.txt".
  EXPECT_EQ(folder.read("sweep/b output/b_out.txt"), twoNodeTrace("b.txt"));
  EXPECT_EQ(folder.read("sweep/a.txt output/a.txt_out.txt"), twoNodeTrace("a.txt.txt"));
  EXPECT_TRUE(folder.exists("sweep/a.txt output/links.txt"));
  EXPECT_FALSE(folder.exists("sweep/notes output"));
  const std::string log = folder.read("out.put");
  // 36 is the length of the expected first message, its line ends included.
  EXPECT_EQ(log.substr(0, 36), "\nFile path sweep has been located.\n\n");
  EXPECT_NE(log.find("Statistics for sweep\\b output\\b_out.txt have successfully been created\n"), std::string::npos);
}

TEST(Ns2Conversion, FailuresAndNotGivenParameters) {
  MemoryWorkspace folder;
  folder.write("two.txt", kTwoNodeScript);
  folder.makeFolder("empty");
  // The rows cover three endings: input that fails with a message, a needed parameter of -1 that
  // ends with status 0, and a mode word that is rejected. An empty folder and a folder that does
  // not exist share one message. The three -1 rows drop the interval, the range and the run time
  // limit in turn.
  const struct {
    std::string command;
    int status;
    std::string log;  // what the run log ends with
  } cases[] = {
      {convertCommand("missing.txt", "true", "single"), 1, "The file missing.txt does not exist.\n\n"},
      {convertCommand("two.dat", "true", "single"), 1, "The file two.dat does not end with .txt\n\n"},
      {convertCommand("empty", "true", "multiple"), 1, "\n\nThe file path is not valid\n\n"},
      {convertCommand("nowhere", "true", "multiple"), 1, "\n\nThe file path is not valid\n\n"},
      {convertCommand("two.txt", "true", "single", "-1 250"), 0, ""},
      {convertCommand("two.txt", "true", "single", "1 -1"), 0, ""},
      {convertCommand("two.txt", "true", "single", "1 250", "-1"), 0, ""},
      {convertCommand("two.txt", "true", "singel"), 1,
       "Invalid command file: mode word must be single or multiple, not \"singel\"\n"},
  };
  // The rows run in the same workspace, so the folder check also shows that no earlier row has
  // left an output folder behind.
  for (const auto& c : cases) {
    const ToolRun run = folder.run(c.command);
    EXPECT_EQ(run.exitStatus, c.status) << c.command;
    EXPECT_EQ(endingLike(folder.read("out.put"), c.log), c.log) << c.command;
    EXPECT_FALSE(folder.exists("two output")) << c.command;
  }
}

// The analysis is asked for with "true" here, so the missing links.txt comes from the failed
// conversion and not from the settings.
TEST(Ns2Conversion, AFailedConversionIsNeverFollowedByAnAnalysis) {
  MemoryWorkspace folder;
  folder.write("two.txt", kTwoNodeScript);
  // A stale trace of an earlier run, and a folder where the new trace should go.
  folder.makeFolder("two output/two_out.txt");
  const ToolRun run = folder.run(convertCommand("two.txt", "true", "single"));
  EXPECT_EQ(run.exitStatus, 1);
  const std::string log = folder.read("out.put");
  EXPECT_NE(log.find("Unable to create file:\ntwo output\\two_out.txt\n"), std::string::npos);
  // The messages for a written trace and for created statistics both contain this word, so its
  // absence rules out both.
  EXPECT_EQ(log.find("successfully"), std::string::npos);
  EXPECT_FALSE(folder.exists("two output/links.txt"));
}

// With no nodes the loop over them has nothing to do: the "#" follows the parameter line directly,
// the area is 0 by 0 and the run time stays 0.
TEST(Ns2Conversion, NodeCountZeroGivesAnEmptyTrace) {
  MemoryWorkspace folder;
  folder.write("none.txt", "# nothing here\n");
  const ToolRun run = folder.run(convertCommand("none.txt", "false", "single"));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(folder.read("none output/none_out.txt"), "none.txt\n0 1 250 0 0 0\n#\n0.000000");
}

// Node 1 has 2 m to walk at 0.00005 m/s, which takes 40000 s. Its warning stands before "1/2
// complete", the progress of node 0, because the converter's lines are collected for all nodes and
// logged again after each block.
TEST(Ns2Conversion, SlowFirstLegsAreReportedAfterEveryNode) {
  MemoryWorkspace folder;
  folder.write("slow.txt",
               "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 1e6\n$node_(1) set Y_ 0\n"
            "$ns_ at 0.0 \"$node_(1) setdest 1000000 2 0.00005\"\n");
  ASSERT_EQ(folder.run(convertCommand("slow.txt", "false", "single")).exitStatus, 0);
  const std::string log = folder.read("out.put");
  EXPECT_NE(log.find("Running location simulation...\nNode 1 has very slow event speed (5e-05)\n1/2 complete\n"),
            std::string::npos);
  const std::string trace = folder.read("slow output/slow_out.txt");
  // Six digits in general notation turn 1000000 into 1e+06. After one second the node has moved
  // 0.00005 m, written as 5e-05.
  EXPECT_NE(trace.find("\n1 1 1e+06 5e-05\n"), std::string::npos);  // read back as a million
}

// The scenario's own folder already has "output" in its name, so a trace folder derived from the
// first occurrence of that word would put the statistics one level too high.
TEST(Ns2Conversion, StatisticsGoToTheTraceFolderWhenTheScenarioPathHoldsOutput) {
  MemoryWorkspace folder;
  folder.makeFolder("sim output");
  folder.write("sim output/two.txt", kTwoNodeScript);
  ASSERT_EQ(folder.run(convertCommand("sim output\\two.txt", "true", "single")).exitStatus, 0);
  EXPECT_EQ(folder.read("sim output/two output/run_time.txt"), "5");
  EXPECT_TRUE(folder.exists("sim output/two output/links.txt"));
  EXPECT_FALSE(folder.exists("sim output/links.txt"));
}

// The trace must equal that of the plain script: neither the target (900, 900) nor (100, 0) may
// show up in the area or in a record. The run still succeeds, as a skipped line is no failure.
TEST(Ns2Conversion, SkippedLinesAreLoggedAndNeverMoveANodeOrWidenTheArea) {
  MemoryWorkspace folder;
  // The two-node script, with a trailing ";" on a line, a negative speed and a negative time.
  folder.write("two.txt", std::string(kTwoNodeScript) +
                                        "$ns_ at 1 \"$node_(1) setdest 100 0 -1\";\n"
                                        "$ns_ at -3 \"$node_(0) setdest 900 900 1\"\n"
                                        "$node_(0) set Y_ abc;\n");
  const ToolRun run = folder.run(convertCommand("two.txt", "false", "single"));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(folder.read("two output/two_out.txt"), twoNodeTrace("two.txt"));
  const std::string log = folder.read("out.put");
  // The numbering starts at 7 because the appended lines follow the six lines of the two-node
  // script.
  EXPECT_NE(log.find("Line 7: setdest skipped\nLine 8: setdest skipped\nLine 9: position skipped\n"), std::string::npos);
}

TEST(Ns2Conversion, AnOutputFolderThatCannotBeMadeStopsTheScenarioAndNothingIsWrittenElsewhere) {
  MemoryWorkspace folder;
  folder.write("two.txt", kTwoNodeScript);
  folder.write("two output", "a file where the folder should go");
  const ToolRun run = folder.run(convertCommand("two.txt", "true", "single"));
  EXPECT_EQ(run.exitStatus, 1);
  // The whole log is compared, not just its end: with no "Nodes found" line in it, the run stopped
  // before the script was converted.
  EXPECT_EQ(folder.read("out.put"), "Unable to create folder: two output\\\n");
  EXPECT_EQ(run.errors, "manetstat: failed, see out.put: Unable to create folder: two output\\\n");
  // Looks in the workspace root, where a trace or statistics would land if the output folder were
  // dropped from their paths.
  EXPECT_FALSE(folder.exists("two_out.txt"));
  EXPECT_FALSE(folder.exists("links.txt"));
}

TEST(Ns2Conversion, NodesKeepTheirScenarioIdsInTheNodeTable) {
  MemoryWorkspace folder;
  // Sparse ids, listed out of order: 48 and 5 are indexes 1 and 0.
  folder.write("sparse.txt", "$node_(48) set X_ 0\n$node_(48) set Y_ 0\n$node_(5) set X_ 100\n$node_(5) set Y_ 0\n"
                             "$ns_ at 0 \"$node_(5) setdest 120 0 10\"\n");
  ASSERT_EQ(folder.run(convertCommand("sparse.txt", "true", "single")).exitStatus, 0);
  EXPECT_EQ(folder.read("sparse output/node_ids.txt"), "5\n48\n");
  const std::string nodes = folder.read("sparse output/nodes.csv");
  // Skips the header line and compares the 9 characters that open the first row: range 250, index
  // 0, id 5.
  EXPECT_EQ(nodes.substr(nodes.find('\n') + 1, 9), "250,0,5,0");
  EXPECT_NE(nodes.find("\n250,1,48,0,"), std::string::npos) << nodes;
}
