// What plot asks gnuplot and Graphviz to draw, and what it says when they cannot, with stand-in
// programs on a memory file system.
#include "plot/run_plot.h"

#include <gtest/gtest.h>

#include "memory_workspace.h"

using namespace testing_support;

namespace {

// Records each program run and answers with a fixed status and text.
class StandInPrograms : public platform::Programs {
 public:
  explicit StandInPrograms(int status, std::string printed = "") : status_(status), printed_(std::move(printed)) {}

  // Starts no program: it notes the call as "folder: program arguments", so one string comparison
  // checks the working folder and the argument order together.
  platform::ProgramResult run(const std::vector<std::string>& arguments, const std::string& workingFolder) override {
    std::string call = workingFolder + ":";
    for (const std::string& argument : arguments) call += " " + argument;
    calls.push_back(call);
    return {status_, printed_};
  }

  // In the order they were run, so the length also shows whether plotting stopped at the first
  // failure.
  std::vector<std::string> calls;

 private:
  int status_;
  std::string printed_;
};

void writeScenarioTables(MemoryWorkspace& space) {
  // Two seconds at one range. No links.csv is written, so the tests using this also cover a
  // scenario without it.
  space.write("run output/samples.csv", "range,second,nodes,links,components\n250,0,3,2,1\n250,1,3,1,2\n");
  space.write("run output/coverage.csv", "0,1\n2,0\n");
}

}  // namespace

TEST(RunPlot, EachFigureIsDrawnByGnuplotInThePlotsFolder) {
  MemoryWorkspace space;
  writeScenarioTables(space);
  StandInPrograms programs(0);
  const ToolRun run = space.runFlags({"plot", "run output"}, &programs);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(programs.calls, (std::vector<std::string>{"run output/plots: gnuplot links.gp", "run output/plots: gnuplot components.gp",
                                                      "run output/plots: gnuplot coverage.gp"}));
  // The second and links columns of the two sample rows: 2 links at second 0, 1 link at second 1.
  EXPECT_NE(space.read("run output/plots/links.dat").find("0 2\n1 1\n"), std::string::npos);
  EXPECT_EQ(run.console, "drew 3 plots in run output/plots (PNG and SVG, each with its gnuplot script)\n");
}

TEST(RunPlot, AProgramThatFailsOrIsMissingIsNamedWithWhatItPrinted) {
  const struct {
    int status;
    std::string said;
  } cases[] = {
      {1, "manetstat plot: gnuplot failed on run output/plots/links.gp:\nline 3: undefined variable\n"},
      {127, "manetstat plot: gnuplot could not be run (Debian package gnuplot-nox)\n"},
  };
  // Each case gets a fresh workspace, so files from one cannot affect the next. Both programs
  // print the same text, but the message for 127 must leave it out.
  for (const auto& c : cases) {
    MemoryWorkspace space;
    writeScenarioTables(space);
    StandInPrograms programs(c.status, "line 3: undefined variable\n");
    const ToolRun run = space.runFlags({"plot", "run output"}, &programs);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.errors, c.said);
    EXPECT_EQ(programs.calls.size(), 1u);  // the first failure ends the run
  }
}

TEST(RunPlot, ASnapshotIsDrawnByNeatoWithTheTracesRangeToScale) {
  MemoryWorkspace space;
  // The 150 in the header is the range the circles must take, as no --range is given below.
  space.write("run output/run_out.txt", "run\n2 1 150 100 100 0\n");
  space.write("run output/graphViz_3.dot", "Graph G {\n0 [pos= \"0,0!\"];\n1 [pos= \"100,0!\"];\n0--1;\n}");
  StandInPrograms programs(0);
  const ToolRun run = space.runFlags({"plot", "--snapshot", "run output/graphViz_3.dot"}, &programs);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  // The folder appears only as the working folder; the file names after it are bare.
  EXPECT_EQ(programs.calls,
            (std::vector<std::string>{"run output: neato -n2 -Tpng -o graphViz_3.png graphViz_3.neato.dot"}));
  // 100 m across becomes 1000 points: the 150 m range is a circle 3000 points (41.67 in) wide.
  const std::string drawing = space.read("run output/graphViz_3.neato.dot");
  EXPECT_NE(drawing.find("dashed circles: the 150 m range; 1 m = 10 pt"), std::string::npos) << drawing;
  EXPECT_NE(drawing.find("\"1\" [pos=\"1000,0!\"]"), std::string::npos) << drawing;
  EXPECT_NE(drawing.find("\"0\" -- \"1\""), std::string::npos);
}

TEST(RunPlot, ACutTableIsNamedAndNothingIsDrawn) {
  MemoryWorkspace space;
  // The last row breaks off without a line end, which is what makes the reader call the table cut.
  space.write("run output/samples.csv", "range,second,links,components\n250,0,2,1\n250,1,3");
  StandInPrograms programs(0);
  const ToolRun run = space.runFlags({"plot", "run output"}, &programs);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.errors, "manetstat plot: run output/samples.csv is cut short (its last line has no line end)\n");
  EXPECT_TRUE(programs.calls.empty());
  // The cut is found before drawPlots is called, so not even the empty folder may be left behind.
  EXPECT_FALSE(space.exists("run output/plots"));
}

TEST(RunPlot, TheStaticSnapshotsCirclesAreTheRangeItsGraphWasLinkedWithin) {
  MemoryWorkspace space;
  // The nodes stand 300 m apart: linked within 400 m, but not within 150 m or 100 m.
  space.write("s.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 300\n$node_(1) set Y_ 0\n");
  ASSERT_EQ(space.runFlags({"convert", "s.txt", "--range", "100"}).exitStatus, 0);  // a trace at 100 m beside it
  // The larger range comes first on purpose, so that taking the smallest or the last one would
  // fail the test.
  ASSERT_EQ(space.runFlags({"static", "s.txt", "--range", "400,150", "--dot"}).exitStatus, 0);
  StandInPrograms programs(0);
  ASSERT_EQ(space.runFlags({"plot", "--snapshot", "s output/graphViz_static.dot"}, &programs).exitStatus, 0);
  const std::string drawing = space.read("s output/graphViz_static.neato.dot");
  // One link and 400 m must appear together. Using the trace's range instead would have given 100
  // m circles around a graph linked at 400 m.
  EXPECT_NE(drawing.find("1 links; dashed circles: the 400 m range"), std::string::npos) << drawing;
}
