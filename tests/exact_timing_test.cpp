// Exact timing end to end: the first sample is the initial placement, and the duration comes
// from where the scenario states it.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/csv.h"
#include "memory_workspace.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// The row of a table whose first columns are range and, when given, second.
std::vector<std::string> rowAt(const CsvTable& table, const std::string& second) {
  for (const std::vector<std::string>& row : table.rows) {
    if (second.empty() || row[1] == second) return row;
  }
  return {};
}

}  // namespace

TEST(ExactTiming, TheSampleAtTimeZeroIsTheInitialPlacementOfEverySharedScript) {
  if (samplesFolder().empty()) GTEST_SKIP() << "shared samples folder not found";
  int scripts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(samplesFolder() + "/ns2")) {
    if (entry.path().extension() != ".txt") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    MemoryWorkspace space;
    space.write(name, readFile(entry.path().string()));
    ASSERT_EQ(space.runFlags({"convert", name, "--analyse", "--duration", "3"}).exitStatus, 0) << space.read("out.put");
    ASSERT_EQ(space.runFlags({"static", name}).exitStatus, 0) << space.read("out.put");
    const std::string folder = entry.path().stem().string() + " output/";
    const CsvTable samples = parseCsv(space.read(folder + "samples.csv"));
    const CsvTable placement = parseCsv(space.read(folder + "static.csv"));
    std::vector<std::string> first = rowAt(samples, "0");
    ASSERT_FALSE(first.empty());
    first.erase(first.begin() + 1);  // the second
    std::vector<std::string> still = rowAt(placement, "");
    still.resize(still.size() - 7);  // the radio columns: settings, which samples.csv does not hold
    ASSERT_GE(first.size(), still.size());
    first.resize(still.size());
    EXPECT_EQ(first, still);
    ++scripts;
  }
  EXPECT_EQ(scripts, 6);
}

TEST(ExactTiming, TheDurationIsTheOneStatedAndABadStatementIsNamed) {
  const std::string script = "# nodes: 1, max time: 12.5, max x: 600.00, max y: 400.00\n"
                             "$node_(0) set X_ 10\n$node_(0) set Y_ 20\n$ns_ at 1.0 \"$node_(0) setdest 30 20 1\"\n";
  MemoryWorkspace space;
  space.write("s.txt", script);
  ASSERT_EQ(space.runFlags({"convert", "s.txt"}).exitStatus, 0) << space.read("out.put");
  const std::string trace = space.read("s output/s_out.txt");
  // Samples 0 to 12 of a 12.5-s scenario; the area widened to the stated 600 x 400 from (0, 0).
  EXPECT_EQ(trace.substr(0, trace.find("0 0 10 20")), "s.txt\n1 1 250 600 400 0\ntiming exact 0 0\n");
  // It walks 20 m at 1 m/s from 1 s: 11 m by 12 s.
  EXPECT_NE(trace.find("\n0 12 21 20\nNode 0"), std::string::npos) << trace;
  EXPECT_EQ(trace.substr(trace.size() - 6), "#\n12.5");

  // A companion parameter file's duration stands over the script's.
  space.write("s.ns_params", "set val(x) 520.0\nset val(y) 520.0\nset val(duration) 4\n");
  ASSERT_EQ(space.runFlags({"convert", "s.txt"}).exitStatus, 0);
  EXPECT_EQ(space.read("s output/s_out.txt").substr(space.read("s output/s_out.txt").size() - 3), "#\n4");
  // --duration stands over both.
  ASSERT_EQ(space.runFlags({"convert", "s.txt", "--duration", "2"}).exitStatus, 0);
  EXPECT_EQ(space.read("s output/s_out.txt").substr(space.read("s output/s_out.txt").size() - 3), "#\n2");

  space.write("s.ns_params", "set val(duration) -600\n");
  const ToolRun bad = space.runFlags({"convert", "s.txt"});
  EXPECT_EQ(bad.exitStatus, 1);
  EXPECT_NE(bad.errors.find("s.ns_params: the stated duration \"-600\" is not a positive number"), std::string::npos) << bad.errors;
  // Design timing never reads it.
  EXPECT_EQ(space.runFlags({"convert", "s.txt", "--timing", "design"}).exitStatus, 0);
}

TEST(ExactTiming, ALongRunToTheLastArrivalIsSaidOnce) {
  MemoryWorkspace space;
  // The last event at 10 s starts a walk of 100 s.
  space.write("slow.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$ns_ at 10 \"$node_(0) setdest 100 0 1\"\n");
  const ToolRun run = space.runFlags({"convert", "slow.txt"});
  ASSERT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.console.find("slow.txt: runs to the last arrival at 110 s, 100 s after its last event; give --duration "
                             "for the simulation's length\n"),
            std::string::npos)
      << run.console;
  EXPECT_NE(space.read("out.put").find("Duration: 110 s (the last arrival)\n"), std::string::npos);
}

TEST(ExactTiming, FractionalIntervalsLabelSamplesByTheirTime) {
  MemoryWorkspace space;
  space.write("two.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 300\n$node_(1) set Y_ 0\n"
                         "$ns_ at 0.5 \"$node_(1) setdest 0 0 100\"\n");
  ASSERT_EQ(space.runFlags({"convert", "two.txt", "--analyse", "--interval", "0.1", "--duration", "1"}).exitStatus, 0)
      << space.read("out.put");
  const CsvTable samples = parseCsv(space.read("two output/samples.csv"));
  ASSERT_EQ(samples.rows.size(), 11u);
  EXPECT_EQ(samples.rows[3][1], "0.3");
  EXPECT_EQ(samples.rows[10][1], "1");
  // Node 1 is 250 m away at 1 s (walking 100 m/s from 0.5 s): linked within 250 m from then; at
  // 0.9 s it is 260 m away.
  EXPECT_EQ(samples.rows[9][3], "0");
  EXPECT_EQ(samples.rows[10][3], "1");
  // Its speed: 100 m/s between samples 0.1 s apart.
  EXPECT_NE(space.read("two output/links.csv").find("250,0,1,0,1,1,,0.1,1\n"), std::string::npos) << space.read("two output/links.csv");
}

TEST(ExactTiming, SummariesAndWorkbooksReadStatisticsOfFractionalSeconds) {
  MemoryWorkspace space;
  // Two nodes 100 m apart, one walking away at 100 m/s from 0.5 s: linked within 150 m up to
  // 1 s, apart from 1.5 s.
  for (const char* name : {"study/Scenario2-1.txt", "study/Scenario2-2.txt"}) {
    space.write(name, "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100\n$node_(1) set Y_ 0\n"
                      "$ns_ at 0.5 \"$node_(1) setdest 400 0 100\"\n");
  }
  ASSERT_EQ(space.runFlags({"convert", "study", "--analyse", "--interval", "0.5", "--range", "150"}).exitStatus, 0)
      << space.read("out.put");
  ASSERT_EQ(space.runFlags({"summarise", "study", "--pattern", "Scenario2", "--dynamic", "4"}).exitStatus, 0) << space.read("out.put");
  // Steps 0 to 4 are seconds 0 to 2: one neighbour each up to step 2 (1 s), none after.
  const std::string summary = space.read("study/Scenario2.summary/average_neighbours_summary.txt");
  EXPECT_EQ(summary.substr(0, summary.find("\n\n")), "0 1\n1 1\n2 1\n3 0\n4 0") << summary;
  ASSERT_EQ(space.runFlags({"workbook", "study", "--pattern", "Scenario2", "--dynamic"}).exitStatus, 0) << space.read("out.put");
}
