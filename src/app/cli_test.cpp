// Subcommands with flags: the same files as the equivalent command file, flag errors, the line
// that says what was done.
#include "app/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "memory_workspace.h"

using namespace testing_support;

namespace {

// Node 0 walks 50 m to (30, 40) at 25 m/s; node 1 waits until 2.5 s, then walks 10 m south.
const char* kTwoNodes =
    "$node_(0) set X_ 0.0\n$node_(0) set Y_ 0.0\n$node_(1) set X_ 100\n$node_(1) set Y_ 100\n"
    "$ns_ at 0.0 \"$node_(0) setdest 30 40 25.0\"\n$ns_ at 2.5 \"$node_(1) setdest 100 90 5\"\n";

// A study folder of three ns-2 scenarios.
void writeStudy(MemoryWorkspace& space) {
  // The last arrival is node 1's: 10 m at 5 m/s from 2.5 s ends at 4.5 s. The sample counts and
  // snapshot names expected further down follow from the arrival times of these three scripts.
  space.write("study/Scenario2-1.txt", kTwoNodes);
  // At 1 s node 0 has reached (15, 20) and turns to (300, 0), 285.7 m away; at 50 m/s it arrives
  // at 6.71 s.
  space.write("study/Scenario2-2.txt", std::string(kTwoNodes) + "$ns_ at 1 \"$node_(0) setdest 300 0 50\"\n");
  // At 3 s node 1 has walked down to (100, 97.5) and turns to (0, 0), 139.7 m away; at 40 m/s it
  // arrives at 6.49 s.
  space.write("study/Scenario2-3.txt", std::string(kTwoNodes) + "$ns_ at 3 \"$node_(1) setdest 0 0 40\"\n");
}

// Every file but the command file, by path.
std::map<std::string, std::string> filesOf(MemoryWorkspace& space) {
  // The command file is left out because a run by flags has none, and two workspaces could not be
  // compared with it in.
  std::map<std::string, std::string> files;
  for (const std::string& path : space.files().filePaths()) {
    if (path != "command.txt") files[path] = space.read(path);
  }
  return files;
}

}  // namespace

// Runs the same work once by flags and once by command file and compares the full set of files
// left behind. The conversions ask for --timing design, because that is how a command file samples
// while a flag run samples by exact timing. Flags left out stand for the command file's values:
// the second case names no --range, and its command file says 250.
TEST(Subcommands, EachWritesWhatItsCommandFileWrites) {
  const struct {
    std::vector<std::string> flags;
    std::string commandFile;
  } cases[] = {
      {{"convert", "study", "--range", "150", "--analyse", "--timing", "design"}, "1\nstudy\n1 150\ntrue\n.txt\nmultiple\n0\n-1 -1\n"},
      {{"convert", "study/Scenario2-2.txt", "--interval", "2", "--limit", "3", "--analyse", "--timing", "design"},
       "1\nstudy/Scenario2-2.txt\n2 250\ntrue\n.txt\nsingle\n3\n-1 -1\n"},
      {{"static", "study", "--range", "120", "--dot"}, "3\nstudy\ntrue\n120\n.txt\nmultiple\n"},
  };
  // A fresh pair of workspaces for each case, so that no file of an earlier case can hide one that
  // is missing.
  for (const auto& c : cases) {
    MemoryWorkspace byFlags, byFile;
    writeStudy(byFlags);
    writeStudy(byFile);
    ASSERT_EQ(byFlags.runFlags(c.flags).exitStatus, 0) << c.commandFile;
    ASSERT_EQ(byFile.run(c.commandFile).exitStatus, 0) << c.commandFile;
    // The same files; the run log spells the paths of a flag run with "/" where the design writes "\\".
    std::map<std::string, std::string> designFiles = filesOf(byFile);
    std::replace(designFiles["out.put"].begin(), designFiles["out.put"].end(), '\\', '/');
    EXPECT_EQ(filesOf(byFlags), designFiles) << c.commandFile;
    EXPECT_EQ(filesOf(byFlags)["out.put"].find('\\'), std::string::npos);
  }

  // Then the analysis, the summaries and the workbooks of one analysed study.
  MemoryWorkspace byFlags, byFile;
  // Both workspaces are prepared by the same command-file conversion, so a difference found later
  // comes from the step under test and not from its input.
  for (MemoryWorkspace* space : {&byFlags, &byFile}) {
    writeStudy(*space);
    ASSERT_EQ(space->run("1\nstudy\n1 150\ntrue\n.txt\nmultiple\n0\n-1 -1\n").exitStatus, 0);
  }
  const struct {
    std::vector<std::string> flags;
    std::string commandFile;
  } later[] = {
      {{"analyse", "study/Scenario2-1 output/Scenario2-1_out.txt", "--snapshot", "3"},
       "2\nstudy/Scenario2-1 output/Scenario2-1_out.txt\n0 true 3\n"},
      {{"summarise", "study", "--pattern", "Scenario2", "--dynamic", "3"}, "4\nstudy\nScenario2\n.txt\nDynamic\n3\n"},
      {{"workbook", "study", "--pattern", "Scenario2", "--dynamic"}, "5\nstudy\nScenario2 Dynamic\n"},
      {{"static", "study", "--range", "150"}, "3\nstudy\nfalse\n150\n.txt\nmultiple\n"},
      {{"summarise", "study", "--pattern", "^Scen", "--static"}, "4\nstudy\n^Scen\n.txt\nStatic\n"},
      {{"workbook", "study", "--pattern", "^Scen", "--static"}, "5\nstudy\n^Scen Static\n"},
  };
  // The cases build on each other in both workspaces: the static analysis has to run before the
  // static summary, and each summary before the workbook made from it.
  for (const auto& c : later) {
    ASSERT_EQ(byFlags.runFlags(c.flags).exitStatus, 0) << c.commandFile;
    ASSERT_EQ(byFile.run(c.commandFile).exitStatus, 0) << c.commandFile;
    std::map<std::string, std::string> expected = filesOf(byFile);
    if (c.flags.front() == "analyse") {
      // A flag run also removes the snapshot the conversion left (of another second), and says so.
      EXPECT_EQ(expected.erase("study/Scenario2-1 output/graphViz_5.dot"), 1u);
      EXPECT_NE(byFlags.read("out.put").find("Removed 1 stale files of an earlier run from study/Scenario2-1 output/\n"),
                std::string::npos);
      // The removal is reported in the flag run's log alone, so the two logs cannot match in this
      // case. The log is taken as it is and the other files are still compared.
      expected["out.put"] = byFlags.read("out.put");
      byFile.remove("study/Scenario2-1 output/graphViz_5.dot");  // to keep both in step
    }
    EXPECT_EQ(filesOf(byFlags), expected) << c.commandFile;
  }
}

// Each of these is caught while the flags are parsed, so the answer is CLI11's message followed by
// the subcommand's usage, with status 1.
TEST(Subcommands, FlagErrorsGiveTheMessageAndTheUsage) {
  const std::vector<std::vector<std::string>> wrong = {
      {"convert"},                                   // no scenario
      {"convert", "a.txt", "--range", "far"},        // not a number
      {"static", "a.txt", "--kind", "ns3"},          // not a kind
      {"summarise", "study", "--pattern", "x"},      // neither --dynamic nor --static
      {"summarise", "study", "--pattern", "x", "--dynamic", "9", "--static"},
      {"analyse", "t.txt", "--snapshot", "0"},       // not a second
      {"workbook", "study", "--dynamic"},            // no pattern
  };
  for (const auto& flags : wrong) {
    MemoryWorkspace space;
    const ToolRun run = space.runFlags(flags);
    EXPECT_EQ(run.exitStatus, 1) << flags.back();
    // rfind from position 0 finds the text just at the very start, so this tests that the message
    // begins with the program and the subcommand.
    EXPECT_EQ(run.errors.rfind("manetstat " + flags.front() + ": ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find("Usage: " + flags.front()), std::string::npos) << run.errors;
    // No run log means that the run was never started.
    EXPECT_FALSE(space.exists("out.put")) << flags.back();
  }
  MemoryWorkspace space;
  // Help that was asked for is no error: it goes to the console with status 0, not to the errors
  // stream.
  const ToolRun help = space.runFlags({"convert", "--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.console.find("--duration"), std::string::npos);
}

// The flags here are well formed and some of the values are even numbers, but out of range,
// repeated or in conflict with another flag. In a list just the offending value is named, "3e9"
// out of "100,3e9", and repeats are found by value and not by spelling: 1e2 is the 100 given
// before it.
TEST(Subcommands, ValuesThatCannotMeanWhatTheFlagSaysAreRefusedBeforeAnythingRuns) {
  const struct {
    std::vector<std::string> flags;
    std::string message;
  } cases[] = {
      {{"convert", "study", "--range", "nan", "--analyse"}, "--range: nan is not a range in metres from 0.001 to 1000000"},
      {{"convert", "study", "--range", "inf"}, "--range: inf is not a range in metres from 0.001 to 1000000"},
      {{"convert", "study", "--range", "-1"}, "--range: -1 is not a range in metres from 0.001 to 1000000"},
      {{"convert", "study", "--range", "100,3e9", "--analyse"}, "--range: 3e9 is not a range in metres from 0.001 to 1000000"},
      {{"static", "study", "--range", "0"}, "--range: 0 is not a range in metres from 0.001 to 1000000"},
      {{"convert", "study", "--duration", "1000000000"}, "--duration: 1000000000 is not a whole number of seconds from 1 to 1000000"},
      {{"convert", "study", "--duration", "0"}, "--duration: 0 is not a whole number of seconds from 1 to 1000000"},
      {{"convert", "study", "--interval", "0.5", "--timing", "design"},
       "--interval: 0.5 is not a whole number of seconds (--timing design samples whole seconds)"},
      {{"convert", "study", "--interval", "0"}, "--interval: 0 is not a number of seconds above 0 and up to 1000000"},
      {{"convert", "study", "--timing", "late"}, "--timing: late not in {exact,design}"},
      {{"convert", "study", "--area", "100", "-5"}, "--area: -5 is not a whole number of metres from 1 to 1000000000"},
      {{"analyse", "t.txt", "--limit", "nan"}, "--limit: nan is not a whole number of seconds from 0 to 1000000"},
      {{"summarise", "study", "--pattern", "x", "--dynamic", "-3"}, "--dynamic: -3 is not a whole number of steps from 0 to 1000000"},
      {{"convert", "study", "--jobs", "0"}, "--jobs: 0 is not a whole number of jobs from 1 to 4096"},
      {{"convert", "study", "--range", "250,100,250", "--analyse"}, "--range: 250 is given twice"},
      {{"convert", "study", "--analyse", "--range-by-type", "a=1", "--range-by-type", "b=2"},
       "--range-by-type is given 2 times; give it once with every TYPE=METRES pair (bus=400,car=200)"},
      {{"static", "study", "--range", "100,1e2"}, "--range: 100 is given twice"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    writeStudy(space);
    const ToolRun run = space.runFlags(c.flags);
    EXPECT_EQ(run.exitStatus, 1) << c.message;
    // The line break is part of the comparison, so the message has to fill the first line; what
    // follows it is left open.
    EXPECT_EQ(run.errors.rfind("manetstat " + c.flags.front() + ": " + c.message + "\n", 0), 0u) << run.errors;
    // Neither a run log nor a result folder may exist. The study is really there, so a run that
    // started in spite of the bad value would leave traces of itself.
    EXPECT_FALSE(space.exists("out.put")) << c.message;
    EXPECT_FALSE(space.exists("study/Scenario2-1 output")) << c.message;
  }
}

TEST(Subcommands, TheLastLineSaysWhatWasDone) {
  MemoryWorkspace space;
  writeStudy(space);
  space.write("study/Scenario2-4.txt", "");  // no node: the scenario fails, the others go on
  const ToolRun run = space.runFlags({"convert", "study", "--analyse"});
  EXPECT_EQ(run.exitStatus, 1);
  // The closing line comes first on the errors stream and the failure after it, so the first line
  // break separates the two.
  const std::string done = run.errors.substr(0, run.errors.find('\n'));
  // The last arrivals at 4.5, 6.71 and 6.49 s: samples at 0 to 4, 0 to 6 and 0 to 6 seconds.
  EXPECT_EQ(done.substr(0, 56), "converted 3 scenarios, analysed 3 traces (19 samples) in");
  EXPECT_EQ(done.substr(done.size() - 11), "s; 1 failed");
  // The fourth scenario is not among the 3 converted. It is counted as failed, and its reason is
  // given here as well as in the run log.
  EXPECT_EQ(run.errors.substr(run.errors.find('\n') + 1),
            "manetstat: failed, see out.put: study/Scenario2-4.txt: no node found (no \"$node_(k) set X_\" line)\n");
}

TEST(Subcommands, ADurationEndsEveryBlockThere) {
  MemoryWorkspace space;
  space.write("two.txt", kTwoNodes);
  ASSERT_EQ(space.runFlags({"convert", "two.txt", "--duration", "4", "--timing", "design"}).exitStatus, 0);
  // Node 0 arrived at step 2 and waits; node 1 is still walking at step 4 and stops there.
  EXPECT_EQ(space.read("two output/two_out.txt"),
            "two.txt\n2 1 250 100 90 0\n"
            "0 1 15 20\n0 2 30 40\n0 3 30 40\n0 4 30 40\nNode 0 has reached its destination.\n\n"
            "1 1 100 100\n1 2 100 100\n1 3 100 100\n1 4 100 95\nNode 1 has reached its destination.\n\n#\n4.000000");
  // A duration beyond the last arrival fills up the blocks: both nodes repeat their final place up
  // to step 7.
  ASSERT_EQ(space.runFlags({"convert", "two.txt", "--duration", "7", "--timing", "design"}).exitStatus, 0);
  const std::string trace = space.read("two output/two_out.txt");
  EXPECT_NE(trace.find("0 7 30 40\nNode 0"), std::string::npos);
  EXPECT_NE(trace.find("1 5 100 90\n1 6 100 90\n1 7 100 90\nNode 1"), std::string::npos);
  EXPECT_EQ(trace.substr(trace.size() - 10), "#\n7.000000");

  // Exact timing: samples from 0 s where the events put the nodes (node 0 walks 50 m at 25 m/s
  // from 0 s, node 1 10 m at 5 m/s from 2.5 s); the area is the box of the places reached.
  ASSERT_EQ(space.runFlags({"convert", "two.txt", "--duration", "4"}).exitStatus, 0);
  // At 3 s node 1 has walked for 0.5 s and stands at 97.5, at 4 s for 1.5 s and stands at 92.5.
  // Unlike the design trace this one has a "timing exact" line after the header, starts at 0 s and
  // writes the duration without trailing zeros.
  EXPECT_EQ(space.read("two output/two_out.txt"),
            "two.txt\n2 1 250 100 100 0\ntiming exact 0 0\n"
            "0 0 0 0\n0 1 15 20\n0 2 30 40\n0 3 30 40\n0 4 30 40\nNode 0 has reached its destination.\n\n"
            "1 0 100 100\n1 1 100 100\n1 2 100 100\n1 3 100 97.5\n1 4 100 92.5\nNode 1 has reached its destination.\n\n#\n4");
}

// Analyses one scenario at 100 m, at 250 m and at both together, and expects the joint run to hold
// exactly the rows of the two single runs.
TEST(Subcommands, SeveralRangesAddRowsToTheTablesInOnePass) {
  MemoryWorkspace one, several, other;
  for (MemoryWorkspace* space : {&one, &several, &other}) writeStudy(*space);
  ASSERT_EQ(one.runFlags({"convert", "study/Scenario2-3.txt", "--range", "100", "--analyse"}).exitStatus, 0);
  ASSERT_EQ(other.runFlags({"convert", "study/Scenario2-3.txt", "--range", "250", "--analyse"}).exitStatus, 0);
  ASSERT_EQ(several.runFlags({"convert", "study/Scenario2-3.txt", "--range", "100,250", "--analyse"}).exitStatus, 0);
  std::map<std::string, std::string> designOne = filesOf(one), designSeveral = filesOf(several);
  for (auto* files : {&designOne, &designSeveral}) {
    // These four tables gain rows with a second range, so they are taken out here; samples.csv,
    // nodes.csv and static.csv are looked at below. What remains, the run log included, must be
    // equal.
    for (const char* table : {"samples.csv", "nodes.csv", "links.csv", "scenario.csv"}) files->erase(std::string("study/Scenario2-3 output/") + table);
  }
  EXPECT_EQ(designSeveral, designOne);  // the text files are those of the first range

  // Each sample's row at 100 m, then at 250 m, as each range alone gives them.
  const auto rows = [](const std::string& table) {
    // The lines of a table without its header. It needs every line, the last one too, to end in a
    // line break: a search that finds none gives npos, and npos + 1 is 0, which would send the
    // loop back to the start.
    std::vector<std::string> lines;
    for (size_t at = table.find('\n') + 1; at < table.size(); at = table.find('\n', at) + 1) {
      lines.push_back(table.substr(at, table.find('\n', at) - at));
    }
    return lines;
  };
  const std::string out = "study/Scenario2-3 output/";
  const std::vector<std::string> at100 = rows(one.read(out + "samples.csv")), at250 = rows(other.read(out + "samples.csv"));
  const std::vector<std::string> both = rows(several.read(out + "samples.csv"));
  // Two rows for each sample: with samples from 0 to 6 s this is 14 against 7.
  ASSERT_EQ(both.size(), 2 * at100.size());
  for (size_t k = 0; k < at100.size(); ++k) {
    // Row 2k is sample k at the first range and row 2k + 1 the same sample at the second, so the
    // rows go by time first and then by the order of --range.
    EXPECT_EQ(both[2 * k], at100[k]);
    EXPECT_EQ(both[2 * k + 1], at250[k]);
  }
  EXPECT_EQ(rows(several.read(out + "nodes.csv")).size(), 4u);  // two nodes at each range

  ASSERT_EQ(several.runFlags({"static", "study/Scenario2-3.txt", "--range", "50,150"}).exitStatus, 0);
  const std::vector<std::string> placement = rows(several.read(out + "static.csv"));
  // The placement has no time, so there is one row for each range.
  ASSERT_EQ(placement.size(), 2u);
  EXPECT_EQ(placement[0].substr(0, 9), "50,2,0,0,");     // 141 m apart: no link at 50 m
  EXPECT_EQ(placement[1].substr(0, 10), "150,2,1,1,");   // one link at 150 m
}

// Does the same work with one job and with three and expects equal files, the run log among them,
// so the order in which parallel jobs finish must not show. A scenario that fails is put in on
// purpose, because its error has to land in the same place too.
TEST(Subcommands, SeveralJobsWriteWhatOneJobWrites) {
  // A scenario without nodes fails its analysis; the others go on.
  const std::vector<std::vector<std::string>> runs{
      {"convert", "study", "--range", "150", "--analyse"},
      {"static", "study", "--range", "120", "--dot"},
      {"analyse", "study/Scenario2-1 output/Scenario2-1_out.txt", "study/Scenario2-0 output/Scenario2-0_out.txt",
       "study/Scenario2-3 output/Scenario2-3_out.txt"},
  };
  MemoryWorkspace converted;
  for (const auto& flags : runs) {
    MemoryWorkspace oneJob, threeJobs;
    for (MemoryWorkspace* space : {&oneJob, &threeJobs}) {
      writeStudy(*space);
      space->write("study/Scenario2-0.txt", "no nodes here\n");
      if (flags.front() == "analyse") {
        // The analysis needs traces to read. This conversion already ends with 1, since the
        // scenario without nodes gives none; that trace is then missing for the analysis, which is
        // the failure expected of it below.
        ASSERT_EQ(space->runFlags({"convert", "study", "--range", "150"}).exitStatus, 1);  // no node in Scenario2-0
      }
    }
    std::vector<std::string> withOne = flags, withThree = flags;
    withOne.insert(withOne.end(), {"--jobs", "1"});
    withThree.insert(withThree.end(), {"--jobs", "3"});
    const ToolRun one = oneJob.runFlags(withOne);
    const ToolRun three = threeJobs.runFlags(withThree);
    EXPECT_EQ(one.exitStatus, 1) << flags.front();
    EXPECT_EQ(three.exitStatus, 1) << flags.front();
    // The maps hold the text of each file and not just its name, so one line of the run log out of
    // order is enough to fail here.
    EXPECT_EQ(filesOf(oneJob), filesOf(threeJobs)) << flags.front();
    // The closing line holds the elapsed time and cannot be compared, so the comparison starts at
    // the failure message behind it.
    const std::string lastLine = three.errors.substr(three.errors.rfind("manetstat: failed"));
    EXPECT_EQ(lastLine, one.errors.substr(one.errors.rfind("manetstat: failed"))) << flags.front();
  }
  // The conversion's run log takes the scenarios in sorted order.
  MemoryWorkspace space;
  writeStudy(space);
  space.write("study/Scenario2-0.txt", "no nodes here\n");
  space.runFlags({"convert", "study", "--analyse", "--jobs", "4"});
  const std::string log = space.read("out.put");
  // Where each scenario's text begins in the log, gathered in the order of the names; the log is
  // in order when these positions rise.
  std::vector<size_t> places{log.find("Scenario2-0.txt: no node found")};
  for (const char* name : {"Scenario2-1", "Scenario2-2", "Scenario2-3"}) {
    places.push_back(log.find(std::string("Statistics for study/") + name));
  }
  // npos is the largest size_t. A missing earlier entry would therefore break the rising order
  // tested next, and just a missing last one could slip through, so testing the last is enough.
  EXPECT_NE(places.back(), std::string::npos);
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << log;
}

// "inf" and "nan" are words that a number parser may accept, and 1e999 is too large for a double.
// All three must be refused as a header value and quoted the way the file has them.
TEST(Subcommands, ATraceHeaderThatIsNotFiniteIsRefusedWithTheValue) {
  for (const std::string value : {"inf", "nan", "1e999"}) {
    MemoryWorkspace space;
    // The value stands in the place of the range, the third number of the header; the rest of the
    // trace is well formed, so nothing else can cause the failure.
    space.write("run output/run_out.txt", "run\n2 1 " + value + " 100 100 0\n0 1 0 0\nNode 0 has reached its destination.\n\n"
                                          "1 1 5 5\nNode 1 has reached its destination.\n\n#\n1");
    const ToolRun run = space.runFlags({"analyse", "run output/run_out.txt"});
    EXPECT_EQ(run.exitStatus, 1) << value;
    EXPECT_NE(run.errors.find("manetstat: failed, see out.put: run output/run_out.txt: convertToDouble(\"" + value + "\")"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(space.exists("run output/samples.csv"));
  }
}

// The same broken trace is analysed both ways. A command file gives the bare conversion message, a
// flag run puts the trace's path before it, since it may have been given several traces.
TEST(Subcommands, ANumberThatIsNotOneEndsTheRunWithItsMessageAndAFlagRunNamesTheTrace) {
  // A trace whose second record holds "abc" for x: the reader cannot take it as a number.
  const std::string trace =
      "run\n2 1 250 100 100 0\n0 1 0 0\n0 2 abc 10\nNode 0 has reached its destination.\n\n"
      "1 1 5 5\n1 2 5 5\nNode 1 has reached its destination.\n\n#\n2";
  MemoryWorkspace byFlags, byFile;
  for (MemoryWorkspace* space : {&byFlags, &byFile}) space->write("run output/run_out.txt", trace);
  const ToolRun flags = byFlags.runFlags({"analyse", "run output/run_out.txt"});
  const ToolRun file = byFile.run("2\nrun output/run_out.txt\n0\nfalse\n");
  EXPECT_EQ(flags.exitStatus, 1);
  EXPECT_EQ(file.exitStatus, 1);
  const std::string message = "convertToDouble(\"abc\")";
  EXPECT_NE(file.console.find(message), std::string::npos) << file.console;
  // Compares the last line of the log: the search starts two characters before the end to step
  // over the final line break. In a log of one line it finds nothing, and npos + 1 makes the line
  // start at 0.
  EXPECT_EQ(byFile.read("out.put").substr(byFile.read("out.put").rfind("\n", byFile.read("out.put").size() - 2) + 1), message + "\n");
  const std::string named = "run output/run_out.txt: " + message;
  EXPECT_NE(flags.errors.find("manetstat: failed, see out.put: " + named), std::string::npos) << flags.errors;
  EXPECT_NE(byFlags.read("out.put").find(named + "\n"), std::string::npos);
  // The first record was readable, yet no table may be left from it.
  EXPECT_FALSE(byFlags.exists("run output/samples.csv"));
  EXPECT_FALSE(byFile.exists("run output/samples.csv"));
}

TEST(Subcommands, AScenarioWhoseNameHoldsALineBreakIsConvertedAndAnalysed) {
  MemoryWorkspace space;
  space.write("st/a\nb.txt", kTwoNodes);
  const ToolRun run = space.runFlags({"convert", "st", "--analyse"});
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  // The folder and the file keep the line break of the scenario's name.
  const std::string trace = space.read("st/a\nb output/a\nb_out.txt");
  // Inside the trace the name is written with "?" in its place. The name fills the first line, so
  // a real line break there would push the header one line down.
  EXPECT_EQ(trace.substr(0, trace.find('\n')), "a?b.txt");
  EXPECT_TRUE(space.exists("st/a\nb output/samples.csv"));
}

// A repeat is found by the file meant and not by the text: "./t output" is "t output",
// "study/../study" is "study", and a folder already covers the scenarios in it. The message quotes
// the later spelling.
TEST(Subcommands, AScenarioOrTraceGivenTwiceIsRefusedBeforeAnythingRuns) {
  const struct {
    std::vector<std::string> flags;
    std::string twice;
  } cases[] = {
      {{"analyse", "t output/t_out.txt", "./t output/t_out.txt", "--jobs", "2"}, "./t output/t_out.txt"},
      {{"convert", "study", "study/Scenario2-1.txt", "--analyse"}, "study/Scenario2-1.txt"},
      {{"static", "study/Scenario2-2.txt", "study/../study/Scenario2-2.txt"}, "study/../study/Scenario2-2.txt"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    writeStudy(space);
    const ToolRun run = space.runFlags(c.flags);
    EXPECT_EQ(run.exitStatus, 1) << c.twice;
    // This is the whole of the errors stream, so neither a usage nor a closing line follows. The
    // trace of the first case does not exist, and still the repeat is what gets reported.
    EXPECT_EQ(run.errors, "manetstat " + c.flags.front() + ": " + c.twice + " is given twice; each scenario or trace can be run once\n");
    EXPECT_FALSE(space.exists("out.put"));
    EXPECT_FALSE(space.exists("study/Scenario2-1 output"));
  }
}

TEST(Subcommands, AFlagRunNeverClearsTheScreenAndQuietSaysOnlyTheClosingLine) {
  for (const bool quiet : {false, true}) {
    MemoryWorkspace space;
    writeStudy(space);
    // The folder is there beforehand so that the conversion has something to say on the console;
    // without it the quiet run and the other one could not be told apart.
    space.makeFolder("study/Scenario2-1 output");  // "... already exists." on the console
    std::istringstream input;
    std::ostringstream console, errors;
    RunContext context(space.files(), input, console);
    // Set to true so that the test fails if the subcommand does not turn it off itself. This is
    // also why the context is built here and runSubcommand called directly.
    context.clearsScreen = true;  // as on a terminal
    std::vector<std::string> arguments = {"convert", "study", "--analyse"};
    if (quiet) arguments.push_back("--quiet");
    EXPECT_EQ(runSubcommand(context, console, errors, arguments), 0);
    // The escape sequence with which a terminal clears its screen.
    EXPECT_EQ(console.str().find("\033[2J"), std::string::npos);
    // Expected without --quiet and absent with it.
    EXPECT_EQ(console.str().find("already exists") != std::string::npos, !quiet) << console.str();
    const std::string said = errors.str();
    // One line break means one line, the closing one, whether quiet or not.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(space.exists("study/Scenario2-3 output/samples.csv"));
  }
}

// A figure that cannot be defined is an empty field in the tables and not a 0, which would read as
// a measurement. Two nodes 500 m apart at a range of 250 m have no link, and a single node has no
// pair to measure.
TEST(Subcommands, UndefinedFiguresAreEmptyAndASingleNodeIsAnalysed) {
  const struct {
    std::string script;
    std::string firstRow;   // samples.csv at second 0
    std::string staticRow;  // static.csv
  } cases[] = {
      // Two nodes out of range: no link, so no diameter; paths over all pairs are 0 (none reached).
      {"$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 500\n$node_(1) set Y_ 0\n",
       "250,0,2,0,0,0,2,0,0,,,,,,,", "250,2,0,0,0,2,0,0,,,,,,1,0,2d,0,,\n"},
      // One node walking: every pair figure is empty.
      {"$node_(0) set X_ 10\n$node_(0) set Y_ 10\n$ns_ at 1.0 \"$node_(0) setdest 50 50 10\"\n",
       "250,0,1,0,0,0,1,,,,,,,,,", "250,1,0,0,0,1,,,,,,,,1,0,2d,0,,\n"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    space.write("s.txt", c.script);
    ASSERT_EQ(space.runFlags({"convert", "s.txt", "--analyse"}).exitStatus, 0) << c.firstRow;
    const std::string samples = space.read("s output/samples.csv");
    const std::string row = samples.substr(samples.find('\n') + 1);
    // Compared up to the length of the expected text, so the fields after it are left open; the
    // static row below is compared to its end.
    EXPECT_EQ(row.substr(0, c.firstRow.size()), c.firstRow);
    ASSERT_EQ(space.runFlags({"static", "s.txt"}).exitStatus, 0);
    const std::string placement = space.read("s output/static.csv");
    EXPECT_EQ(placement.substr(placement.find('\n') + 1), c.staticRow);
  }
  // The text files keep a command file's values, and a command file refuses a single node.
  MemoryWorkspace space;
  space.write("s.txt", cases[0].script);
  ASSERT_EQ(space.runFlags({"convert", "s.txt", "--analyse"}).exitStatus, 0);
  // The same two unlinked nodes have an empty diameter in samples.csv but a 0 in this text file,
  // at second 0.
  EXPECT_EQ(space.read("s output/diameter.txt").substr(0, 6), "0 1 0\n");
  space.write("one.txt", cases[1].script);
  // Just the command file refuses the single node; the loop above analysed the same script by
  // flags with status 0.
  EXPECT_EQ(space.run("1\none.txt\n1 250\ntrue\n.txt\nsingle\n0\n-1 -1\n").exitStatus, 1);
  EXPECT_NE(space.read("out.put").find("Invalid number of nodes"), std::string::npos);
}

TEST(Subcommands, ScriptsThatAreNotWhatTheySeemAreNamed) {
  const std::string two = "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100\n$node_(1) set Y_ 0\n";
  const struct {
    std::string script;
    int status;
    std::string said;  // in the run log (and, for a note, on the console)
  } cases[] = {
      {"Notes on the study: run it twice.\n", 1, "s.txt: no node found (no \"$node_(k) set X_\" line)\n"},
      {two + "$ns_ at 1.0 \"$node_(0) setdest 30 4", 1, "s.txt: cut short: line 5 \"$ns_ at 1.0 \"$node_(0) setdest 30 4\" has no line end\n"},
      {two + "$node_(2) set X_ 40\n", 1, "s.txt: node 2 has X_ but no Y_ (cut short?)\n"},
      {two + "$node_(0) set Z_ 0\nset god_ [God instance]\n$god_ set-dist 0 1 1\n$ns_ at 2 \"$god_ set-dist 0 1 2\"\n"
             "proc go {} {}\n# a comment\nputs hello\n$ns_ at 1 \"$node_(0) setdest 5 5 1\"",
       0, "s.txt: 2 lines not understood, first line 9: \"proc go {} {}\"\n"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    space.write("s.txt", c.script);
    const ToolRun run = space.runFlags({"convert", "s.txt", "--analyse"});
    EXPECT_EQ(run.exitStatus, c.status) << c.said;
    EXPECT_NE(space.read("out.put").find(c.said), std::string::npos) << space.read("out.put");
    // A script that was refused must not leave a trace behind, and one with a mere note must.
    EXPECT_EQ(space.exists("s output/s_out.txt"), c.status == 0) << c.said;
    if (c.status == 0) {
      EXPECT_NE(run.console.find(c.said), std::string::npos) << run.console;
    }
    // A command file reads the same script quietly.
    MemoryWorkspace design;
    design.write("s.txt", c.script);
    design.run("1\ns.txt\n1 250\nfalse\n.txt\nsingle\n0\n-1 -1\n");
    EXPECT_EQ(design.read("out.put").find(c.said), std::string::npos) << c.said;
  }
}

// An empty selection is a failure and not a run with nothing to do. The message names the kind and
// extension that were looked for, so --kind core changes it, and an --only without the extension
// is answered with the full name.
TEST(Subcommands, AnEmptySelectionSaysWhatWasLookedFor) {
  const struct {
    std::vector<std::string> flags;
    std::string said;
  } cases[] = {
      {{"convert", "empty"}, "No ns-2 scenario (.txt) in empty\n"},
      {{"static", "empty", "--kind", "core"}, "No CORE scenario (.imn) in empty\n"},
      {{"convert", "study", "--only", "Scenario9-9.txt"}, "--only Scenario9-9.txt matches no scenario in study\n"},
      {{"convert", "study", "--only", "Scenario2-1"},
       "--only Scenario2-1 matches no scenario in study; did you mean Scenario2-1.txt? (--only takes a file's name with its extension)\n"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    writeStudy(space);
    space.makeFolder("empty");
    const ToolRun run = space.runFlags(c.flags);
    EXPECT_EQ(run.exitStatus, 1) << c.said;
    // The closing line is written even though nothing was selected, so the message is compared
    // from the second line on.
    EXPECT_EQ(run.errors.substr(run.errors.find('\n') + 1), "manetstat: failed, see out.put: " + c.said);
  }
}

TEST(Subcommands, OutputPutsEveryResultUnderOneFolderAndLogNamesTheRunLog) {
  MemoryWorkspace space;
  writeStudy(space);
  // Taken before the first run, to tell the study's own files from results later.
  const auto inputs = filesOf(space);
  ASSERT_EQ(space.runFlags({"convert", "study", "--analyse", "--output", "res", "--log", "run.log"}).exitStatus, 0);
  // summarise and workbook are pointed at the study but find the statistics under --output: the
  // study folder holds none, as the loop further down proves. The steps have to run in this order,
  // since each reads what an earlier one wrote.
  ASSERT_EQ(space.runFlags({"summarise", "study", "--pattern", "Scenario", "--dynamic", "3", "--output", "res"}).exitStatus, 0);
  ASSERT_EQ(space.runFlags({"workbook", "study", "--pattern", "Scenario", "--dynamic", "--output", "res"}).exitStatus, 0);
  ASSERT_EQ(space.runFlags({"static", "study", "--output", "res", "--log", "run.log"}).exitStatus, 0);
  ASSERT_EQ(space.runFlags({"analyse", "res/Scenario2-1 output/Scenario2-1_out.txt", "--output", "again"}).exitStatus, 0);
  for (const char* path : {"res/Scenario2-1 output/Scenario2-1_out.txt", "res/Scenario2-3 output/samples.csv",
                           "res/Scenario2-2 output/static.csv", "res/Scenario.summary/summary.csv",
                           "res/Scenario.summary/Scenario.spreadsheet.xml", "again/Scenario2-1 output/samples.csv", "run.log"}) {
    EXPECT_TRUE(space.exists(path)) << path;
  }
  // The study holds only its scenarios; the earlier run logs went where --log said.
  for (const auto& [path, text] : filesOf(space)) {
    // Results beside the scenarios would show up here as paths that were not among the inputs.
    if (path.rfind("study/", 0) == 0) {
      EXPECT_EQ(inputs.count(path), 1u) << path;
    }
  }
  EXPECT_NE(space.read("run.log").find("Statistics were successfully created"), std::string::npos);

  // Cleared so that its absence after the refused runs shows that none of them wrote a log.
  space.remove("out.put");  // written by the runs above that named no --log
  const struct {
    std::vector<std::string> flags;
    std::string said;
  } refused[] = {
      {{"convert", "study", "--output", "run.log"}, "--output: run.log is not a folder"},
      {{"convert", "study", "--output", "no/such/folder"}, "--output: no/such/folder cannot be created (does the folder above it exist?)"},
      {{"static", "study", "--log", "res"}, "--log: res cannot be written"},
      {{"analyse", "t.txt", "--log", "nowhere/x.log"}, "--log: nowhere/x.log cannot be written"},
      // The run log never takes the place of what the run reads or writes, and the check cuts nothing.
      {{"convert", "study/Scenario2-1.txt", "--log", "study/Scenario2-1.txt"},
       "--log: study/Scenario2-1.txt is an input of this run; name another file"},
      {{"convert", "study", "--log", "study/Scenario2-2.txt"}, "--log: study/Scenario2-2.txt is an input of this run; name another file"},
      {{"analyse", "res/Scenario2-1 output/Scenario2-1_out.txt", "--log", "res/Scenario2-1 output/Scenario2-1_out.txt"},
       "--log: res/Scenario2-1 output/Scenario2-1_out.txt is an input of this run; name another file"},
      {{"analyse", "res/Scenario2-1 output/Scenario2-1_out.txt", "--log", "res/Scenario2-1 output/notes.txt"},
       "--log: res/Scenario2-1 output/notes.txt lies in res/Scenario2-1 output/, where this run writes its results; name a "
       "file elsewhere"},
      {{"convert", "study", "--output", "res", "--log", "res/Scenario2-3 output/x.log"},
       "--log: res/Scenario2-3 output/x.log lies in res/Scenario2-3 output/, where this run writes its results; name a file "
       "elsewhere"},
  };
  // Kept to compare with afterwards: several of the refused runs name one of these files as their
  // log, and opening it for writing as a check would have emptied it.
  const std::string script = space.read("study/Scenario2-1.txt"), trace = space.read("res/Scenario2-1 output/Scenario2-1_out.txt");
  // The cases rest on what the runs above left: run.log is a file and so cannot be a folder, and
  // res is a folder and so cannot be a log.
  for (const auto& c : refused) {
    const ToolRun run = space.runFlags(c.flags);
    EXPECT_EQ(run.exitStatus, 1) << c.said;
    // The whole errors stream again: one line, with no usage and no closing line.
    EXPECT_EQ(run.errors, "manetstat " + c.flags.front() + ": " + c.said + "\n");
  }
  EXPECT_EQ(space.read("study/Scenario2-1.txt"), script);
  EXPECT_EQ(space.read("res/Scenario2-1 output/Scenario2-1_out.txt"), trace);
  EXPECT_FALSE(space.exists("out.put"));
  // A folder named like a scenario's stem is read only for an OPNET export (its trajectories): a
  // run log there beside an ns-2 script is fine.
  space.makeFolder("study/Scenario2-1");
  const ToolRun beside = space.runFlags({"convert", "study/Scenario2-1.txt", "--log", "study/Scenario2-1/run.log"});
  EXPECT_EQ(beside.exitStatus, 0) << beside.errors;
}

TEST(Subcommands, ARunRemovesOnlyWhatAnEarlierRunOfItsKindLeft) {
  MemoryWorkspace space;
  writeStudy(space);
  ASSERT_EQ(space.runFlags({"convert", "study", "--analyse"}).exitStatus, 0);
  const std::string folder = "study/Scenario2-1 output/";
  // A mix of names that an earlier run would leave, names that belong to the static analysis and
  // names that are no result at all, such as notes.txt and graphViz_x.dot, where "x" is no second.
  for (const char* name : {"graphViz_99.dot", "graphViz_99.png", "graphViz_99.neato.dot", "samples.csv.tmp", "plots/links.gp",
                           "plots/links.png", "graphViz_static.dot", "static.csv", "notes.txt", "graphViz_x.dot",
                           "Scenario2-1_out.txt.tmp", "graphViz_2.5.dot"}) {
    space.write(folder + name, "earlier");
  }
  ASSERT_EQ(space.runFlags({"analyse", folder + "Scenario2-1_out.txt", "--snapshot", "2"}).exitStatus, 0);
  // Snapshots go whatever their second, 2.5 included, and along with them the pictures drawn from
  // them, the plots and the half-written .tmp files.
  for (const char* gone : {"graphViz_99.dot", "graphViz_99.png", "graphViz_99.neato.dot", "samples.csv.tmp", "plots/links.gp",
                           "plots/links.png", "graphViz_4.dot", "Scenario2-1_out.txt.tmp", "graphViz_2.5.dot"}) {
    EXPECT_FALSE(space.exists(folder + gone)) << gone;
  }
  // The folder itself goes too, once its two files are removed.
  EXPECT_FALSE(space.exists(folder + "plots"));
  // The snapshot just written, the static analysis' files, the trace and anything else stay.
  for (const char* kept : {"graphViz_2.dot", "graphViz_static.dot", "static.csv", "notes.txt", "graphViz_x.dot", "Scenario2-1_out.txt"}) {
    EXPECT_TRUE(space.exists(folder + kept)) << kept;
  }
  // (the run's own samples.csv.tmp took the place of the stale one before it was put in place;
  // graphViz_4.dot is the conversion's snapshot of its last sample, at 4 s)
  EXPECT_NE(space.read("out.put").find("Removed 8 stale files of an earlier run from " + folder + "\n"), std::string::npos)
      << space.read("out.put");
  // A static run without --dot removes the earlier static snapshot only.
  ASSERT_EQ(space.runFlags({"static", "study/Scenario2-1.txt"}).exitStatus, 0);
  EXPECT_FALSE(space.exists(folder + "graphViz_static.dot"));
  // The snapshot of second 2 belongs to the analysis of the trace, so a static run leaves it
  // alone.
  EXPECT_TRUE(space.exists(folder + "graphViz_2.dot"));
}

TEST(Subcommands, SummariesAndWorkbooksNeverAverageStatisticsOfDifferentRanges) {
  MemoryWorkspace space;
  writeStudy(space);
  // The text files hold the figures of the first range, here 150 m for all three scenarios, so the
  // summary that follows has nothing to object to.
  ASSERT_EQ(space.runFlags({"convert", "study", "--analyse", "--range", "150,250"}).exitStatus, 0);
  ASSERT_EQ(space.runFlags({"summarise", "study", "--pattern", "Scenario2", "--dynamic", "3"}).exitStatus, 0);
  // Scenario2-2 measured again at 100 m first: its text files now hold 100 m figures.
  ASSERT_EQ(space.runFlags({"analyse", "study/Scenario2-2 output/Scenario2-2_out.txt", "--range", "100,250"}).exitStatus, 0);
  const std::string said = "Statistics of Scenario2-2 were measured at 100 m, others at 150 m:\n";
  const struct {
    std::vector<std::string> flags;
    std::string path;
  } cases[] = {
      {{"summarise", "study", "--pattern", "Scenario2", "--dynamic", "3"}, "study/Scenario2-2 output/samples.csv"},
      {{"workbook", "study", "--pattern", "Scenario2", "--dynamic"}, "study\\Scenario2-2 output\\samples.csv"},
  };
  // Both steps must refuse, and the log names the scenario that differs together with the file
  // that shows it. The workbook spells that path with backslashes, the summary with "/".
  for (const auto& c : cases) {
    const ToolRun run = space.runFlags(c.flags);
    EXPECT_EQ(run.exitStatus, 1) << c.flags.front();
    EXPECT_NE(space.read("out.put").find(said + c.path + "\n"), std::string::npos) << space.read("out.put");
  }
  // The static analysis likewise.
  ASSERT_EQ(space.runFlags({"static", "study", "--range", "150"}).exitStatus, 0);
  // One scenario is measured again at 200 m, which puts its static.csv at odds with the two left
  // at 150 m.
  ASSERT_EQ(space.runFlags({"static", "study/Scenario2-3.txt", "--range", "200"}).exitStatus, 0);
  EXPECT_EQ(space.runFlags({"summarise", "study", "--pattern", "Scenario2", "--static"}).exitStatus, 1);
  EXPECT_NE(space.read("out.put").find("Statistics of Scenario2-3 were measured at 200 m, others at 150 m:\n"), std::string::npos)
      << space.read("out.put");
}
