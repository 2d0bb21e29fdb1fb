// Operation "2" end to end on small traces whose statistics were worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <sstream>

#include "memory_workspace.h"
#include "topology/links.h"

using namespace testing_support;

namespace {

// A trace whose node i stands at blocks[i][k] at step k + 1.
std::string traceText(const std::vector<std::vector<Position>>& blocks, const std::string& parameters,
                      const std::string& runTime) {
  std::ostringstream out;
  out << "scenario.txt\n" << blocks.size() << " " << parameters << " 0\n";
  for (size_t node = 0; node < blocks.size(); ++node) {
    for (size_t k = 0; k < blocks[node].size(); ++k) {
      out << node << " " << k + 1 << " " << blocks[node][k].x << " " << blocks[node][k].y << "\n";
    }
    out << "Node " << node << " has reached its destination.\n\n";
  }
  out << "#\n" << runTime;
  return out.str();
}

std::vector<Position> still(Position position, int steps) { return std::vector<Position>(steps, position); }

// One row of the coverage counts: 100 counts, each followed by a blank.
std::string countsRow(const std::map<int, int>& counts) {
  std::string row;
  for (int column = 0; column < 100; ++column) {
    const auto found = counts.find(column);
    row += std::to_string(found == counts.end() ? 0 : found->second) + " ";
  }
  return row;
}

std::string zeroRows(int rows, const std::string& rowEnd) {
  std::string text;
  for (int k = 0; k < rows; ++k) text += countsRow({}) + rowEnd;
  return text;
}

class AnalyseTrace : public ::testing::Test {
 protected:
  AnalyseTrace() { folder_.makeFolder("s output"); }

  ToolRun analyse(const std::string& trace, const std::string& values) {
    folder_.write("s output/s_out.txt", trace);
    return folder_.run("2\ns output\\s_out.txt\n" + values + "\n");
  }
  std::string output(const std::string& name) const { return folder_.read("s output/" + name); }
  bool exists(const std::string& name) { return folder_.exists("s output/" + name); }
  std::string log() const { return folder_.read("out.put"); }

  MemoryWorkspace folder_;
};

}  // namespace

// Nodes 0, 1, 2 on a line 100 m apart with range 100: links 0-1 and 1-2, every second.
TEST_F(AnalyseTrace, ThreeNodesOnALine) {
  const std::string trace = traceText(
      {still({0, 0}, 3), still({100, 0}, 3), still({200, 0}, 3)}, "1 100 1000 1000", "3.000000");
  const ToolRun run = analyse(trace, "0 true 2");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.console, "Analysis finished\n");

  EXPECT_EQ(output("run_time.txt"), "3");
  EXPECT_EQ(output("average_neighbours.txt"), "0 1.33333\n1 1.33333\n2 1.33333\n3 1.33333\n");
  EXPECT_EQ(output("most_neighbours.txt"), "0 1 (2)\n1 1 (2)\n2 1 (2)\n3 1 (2)\n");
  // Hops 1, 1, 1, 1, 2, 2 over six ordered pairs; metres 100, 100, 100, 100, 200, 200.
  EXPECT_EQ(output("average_path_length.txt"),
            "0 1.33333 133.333\n1 1.33333 133.333\n2 1.33333 133.333\n3 1.33333 133.333\n");
  EXPECT_EQ(output("diameter.txt"), "0 2 200\n1 2 200\n2 2 200\n3 2 200\n");
  EXPECT_EQ(output("components.txt"),
            "0 1\n1 1\n2 1\n3 1\nPercent of time with one component: 100%.\n");
  EXPECT_EQ(output("node_centrality.txt"), "0 1\n1 1\n2 1\n3 1\n");
  // The first sample's two links are its baseline: shown, never counted.
  EXPECT_EQ(output("links.txt"),
            "0 2 0\n1 0 0\n2 0 0\n3 0 0\n"
            "Total added links: 0\nTotal broken links: 0\n"
            "Average links added per sec: 0\nAverage links broken per sec: 0\n"
            "\nLink Changes: 0\n"
            "\nNode\t\t| Link Changes\n0\t\t| 0\n1\t\t| 0\n2\t\t| 0\n");
  // Cells of 10 m: the nodes stand in columns 0, 10 and 20 of row 0.
  const std::string row0 = countsRow({{0, 4}, {10, 4}, {20, 4}});
  EXPECT_EQ(output("coverage.txt"),
            "0 0.03\n1 0.03\n2 0.03\n3 0.03\n"
            "\nX-Axis: 1000 Y-Axis: 1000 X segment: 10 Y segment: 10\n"
            "Final Coverage Array: \n" + row0 + "\n" + zeroRows(99, "\n") + "\n");
  EXPECT_EQ(output("surface_graph.txt"), "Matlab matrix code: [" + row0 + ";" + zeroRows(99, ";") + "];\n");
  EXPECT_EQ(output("neighbourhood_instability.txt"), "\nAverage neighbourhood instability is 0\n");
  EXPECT_EQ(output("average_instability.txt"), "");
  EXPECT_EQ(output("clustering_coefficient.txt"),
            "0 0 0 0\n1 0 0 0\n2 0 0 0\n3 0 0 0\n\nAverage clustering coefficient is 0\n");
  EXPECT_EQ(output("average_clustering.txt"), "0 0\n1 0\n2 0\n3 0\n");
  EXPECT_EQ(output("predictability.txt"), "0\n");
  // Snapshot time 2: the sample of second 1.
  EXPECT_EQ(output("graphViz_2.dot"),
            "Graph G {\n0 [pos= \"0,0!\"];\n1 [pos= \"100,0!\"];\n2 [pos= \"200,0!\"];\n0--1;\n1--2;\n}");

  EXPECT_EQ(log(),
            "Getting scenario run time...\n"
            "s output\\s_out.txt\nNumber of Nodes: 3 Refresh Interval: 1 Transmission Range: 100\n\n"
            "Beginning to read file...\n"
            "s output\\s_out.txt\nNumber of Nodes: 3 Refresh Interval: 1 Transmission Range: 100\n"
            "Creating statistics...\n\n0/3 0% completed\n"
            "Statistics for s output\\s_out.txt have successfully been created\n");
}

// Node 1 comes within range of node 0 at second 5 and leaves at second 8.
TEST_F(AnalyseTrace, LinkFormedAndBroken) {
  std::vector<Position> mover = still({300, 0}, 5);
  for (int k = 0; k < 3; ++k) mover.push_back({100, 0});
  for (int k = 0; k < 5; ++k) mover.push_back({300, 0});
  const std::string trace = traceText({still({0, 0}, 13), mover}, "1 250 400 400", "12.000000");
  ASSERT_EQ(analyse(trace, "0 false").exitStatus, 0);

  std::string links, components, neighbours, diameter, paths, most;
  for (int t = 0; t <= 12; ++t) {
    const bool linked = t >= 5 && t <= 7;
    const std::string time = std::to_string(t);
    links += time + (t == 5 ? " 1 0\n" : t == 8 ? " 0 1\n" : " 0 0\n");
    components += time + (linked ? " 1\n" : " 2\n");
    neighbours += time + (linked ? " 1\n" : " 0\n");
    diameter += time + (linked ? " 1 100\n" : " 1 0\n");
    paths += time + (linked ? " 1 100\n" : " 0 0\n");
    most += time + (linked ? " 1 0 (1)\n" : " 1 0 (0)\n");
  }
  EXPECT_EQ(output("links.txt"),
            links + "Total added links: 1\nTotal broken links: 1\n"
                    "Average links added per sec: 0.0833333\nAverage links broken per sec: 0.0833333\n"
                    "\nLink Changes: 4\n\nNode\t\t| Link Changes\n0\t\t| 2\n1\t\t| 2\n");
  EXPECT_EQ(output("components.txt"), components + "Percent of time with one component: 23.0769%.\n");
  EXPECT_EQ(output("average_neighbours.txt"), neighbours);
  EXPECT_EQ(output("diameter.txt"), diameter);
  EXPECT_EQ(output("average_path_length.txt"), paths);
  EXPECT_EQ(output("most_neighbours.txt"), most);
  // Second 5 gives each node 1 change over 1 neighbour; second 8 gives 0 (no neighbours left).
  // The window of ten samples holds second 5 from second 9 to the end.
  EXPECT_EQ(output("neighbourhood_instability.txt"),
            "0 9 1 1\n1 10 1 1\n2 11 1 1\n3 12 1 1\n\nAverage neighbourhood instability is 1\n");
  EXPECT_EQ(output("average_instability.txt"), "0 9 1\n1 10 1\n2 11 1\n3 12 1\n");
  // Cells of 4 m: node 1 at x = 300 (column 75) and x = 100 (column 25) after second 5.
  const std::string coverage = output("coverage.txt");
  EXPECT_EQ(coverage.substr(0, 32), "0 0.02\n1 0.02\n2 0.02\n3 0.02\n4 0.");
  EXPECT_NE(coverage.find("\n5 0.03\n"), std::string::npos);
  EXPECT_NE(coverage.find("Final Coverage Array: \n" + countsRow({{0, 13}, {25, 3}, {75, 10}}) + "\n"),
            std::string::npos);
  // Only straight moves: nothing predictable.
  EXPECT_EQ(output("predictability.txt"), "0\n");
}

// The same three nodes, as tidy tables: samples.csv, nodes.csv and coverage.csv.
TEST_F(AnalyseTrace, TidyTablesHoldTheSameFigures) {
  const std::string trace = traceText(
      {still({0, 0}, 3), still({100, 0}, 3), still({200, 0}, 3)}, "1 100 1000 1000", "3.000000");
  ASSERT_EQ(analyse(trace, "0 false").exitStatus, 0);
  const std::string samples = output("samples.csv");
  const std::string header =
      "range,second,nodes,links,avg_neighbours,max_neighbours,components,avg_path_hops,avg_path_metres,"
      "avg_path_hops_connected,avg_path_metres_connected,diameter_hops,diameter_metres,links_added,links_broken,"
      "coverage_percent,avg_clustering,avg_instability,relative_speed,spatial_dependence\n";
  // 4/3 neighbours; 8 hops and 800 m over 6 ordered pairs, all connected; 3 of 10,000 cells;
  // no triangle; no instability before the tenth sample (an empty field).
  const std::string row = ",1.3333333333333333,2,1,1.3333333333333333,133.33333333333334,1.3333333333333333,"
                          "133.33333333333334,2,200,";
  // Nodes that stand still: relative speed 0 and spatial dependence 0 at seconds 1 and 2; no
  // velocity at second 0 nor at second 3, past the blocks' last records (empty fields).
  EXPECT_EQ(samples, header + "100,0,3,2" + row + ",,0.03,0,,,\n" + "100,1,3,2" + row + "0,0,0.03,0,,0,0\n" +
                         "100,2,3,2" + row + "0,0,0.03,0,,0,0\n" + "100,3,3,2" + row + "0,0,0.03,0,,,\n");
  // Both links are up from the first sample to the last: censored, 4 samples of 1 s, no break.
  EXPECT_EQ(output("links.csv"), "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n"
                                 "100,0,1,0,1,0,,4,1\n100,1,2,1,2,0,,4,1\n");
  EXPECT_EQ(output("scenario.csv"),
            "range,links_seen,mean_link_duration,median_link_duration,censored_links,link_breaks_per_node_minute,"
            "relative_speed,spatial_dependence,temporal_dependence,average_speed,still_fraction,duration,"
            "mean_intercontact,median_intercontact,framework_relative_speed,framework_spatial_dependence,"
            "framework_temporal_dependence,framework_link_duration,path_availability,"
            "range_by_type,equipped,stations,distance,shadowing_db,path_loss_exponent,seed\n"
            "100,2,,,2,0,0,0,0,0,1,3,,,,,,4,1,,1,0,2d,0,,\n");
  // Node 1 lies on the only path between 0 and 2: centrality 1 at every sample.
  EXPECT_EQ(output("nodes.csv"),
            "range,index,id,link_changes,mean_neighbours,mean_betweenness,mean_clustering\n"
            "100,0,0,0,1,0,0\n100,1,1,0,2,1,0\n100,2,2,0,1,0,0\n");
  const std::string coverage = output("coverage.csv");
  EXPECT_EQ(coverage.substr(0, 22), "4,0,0,0,0,0,0,0,0,0,4,");
  EXPECT_EQ(std::count(coverage.begin(), coverage.end(), '\n'), 100);
  EXPECT_EQ(std::count(coverage.begin(), coverage.end(), ','), 100 * 99);
}

TEST_F(AnalyseTrace, SamplesEveryIntervalWithTheFirstAsBaseline) {
  const std::string trace = traceText({still({0, 0}, 20), still({10, 0}, 20)}, "5 250 100 100", "20.000000");
  ASSERT_EQ(analyse(trace, "0 true 10").exitStatus, 0);
  const std::string links = output("links.txt");
  EXPECT_EQ(links.substr(0, links.find("Total broken")), "4 1 0\n9 0 0\n14 0 0\n19 0 0\nTotal added links: 0\n");
  EXPECT_EQ(output("components.txt"), "4 1\n9 1\n14 1\n19 1\nPercent of time with one component: 100%.\n");
  EXPECT_TRUE(exists("graphViz_10.dot"));  // second 9 is sampled
}

TEST_F(AnalyseTrace, SnapshotOnlyWhenASampleFallsOnIt) {
  const std::string trace = traceText({still({0, 0}, 12), still({10, 0}, 12)}, "4 250 100 100", "12.000000");
  const std::string unsampled = "No sample at second 9: no DOT snapshot\n";
  ASSERT_EQ(analyse(trace, "0 true 10").exitStatus, 0);  // samples at 3, 7, 11: not 9
  EXPECT_FALSE(exists("graphViz_10.dot"));
  EXPECT_NE(log().find(unsampled), std::string::npos);
  ASSERT_EQ(analyse(trace, "0 true 8").exitStatus, 0);   // second 7 is sampled
  EXPECT_EQ(output("graphViz_8.dot"), "Graph G {\n0 [pos= \"0,0!\"];\n1 [pos= \"10,0!\"];\n0--1;\n}");
  EXPECT_EQ(log().find("No sample at"), std::string::npos);
  ASSERT_EQ(analyse(trace, "0 true 500").exitStatus, 0);  // past the end
  EXPECT_NE(log().find("No sample at second 499: no DOT snapshot\n"), std::string::npos);
}

TEST_F(AnalyseTrace, ASnapshotThatCannotBeWrittenFailsTheRunButNotTheStatistics) {
  const std::string trace = traceText({still({0, 0}, 3), still({10, 0}, 3)}, "1 250 100 100", "3.000000");
  folder_.makeFolder("s output/graphViz_2.dot");  // a folder in the way
  const ToolRun run = analyse(trace, "0 true 2");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(log().find("Unable to make graphViz visualization:\ns output\\graphViz_2.dot\n"), std::string::npos) << log();
  EXPECT_EQ(output("components.txt"), "0 1\n1 1\n2 1\n3 1\nPercent of time with one component: 100%.\n");
}

TEST_F(AnalyseTrace, ASnapshotCutByAFullDiskIsNotLeftUnderItsName) {
  const std::string trace = traceText({still({0, 0}, 3), still({10, 0}, 3)}, "1 250 100 100", "3.000000");
  folder_.files().failWritesAfter("s output/graphViz_2.dot.tmp", 8);
  EXPECT_EQ(analyse(trace, "0 true 2").exitStatus, 1);
  EXPECT_FALSE(exists("graphViz_2.dot"));
  EXPECT_FALSE(exists("graphViz_2.dot.tmp"));
  EXPECT_EQ(output("components.txt"), "0 1\n1 1\n2 1\n3 1\nPercent of time with one component: 100%.\n");
}

TEST_F(AnalyseTrace, RunTimeLimitCutsTheReplay) {
  std::vector<Position> walker;
  for (int k = 1; k <= 10; ++k) walker.push_back({10.0 * k, 0});
  const std::string trace = traceText({still({0, 0}, 10), walker}, "1 250 100 100", "10.000000");
  ASSERT_EQ(analyse(trace, "5 false").exitStatus, 0);
  EXPECT_EQ(output("run_time.txt"), "5");
  // The block ends at the record of step 5, where the walker stays for second 5.
  EXPECT_EQ(output("diameter.txt"), "0 1 10\n1 1 20\n2 1 30\n3 1 40\n4 1 50\n5 1 50\n");
  ASSERT_EQ(analyse(trace, "50 false").exitStatus, 0);
  EXPECT_EQ(output("run_time.txt"), "10");
  const std::string diameter = output("diameter.txt");
  EXPECT_EQ(diameter.substr(diameter.find("\n8 ")), "\n8 1 90\n9 1 100\n10 1 100\n");
}

TEST_F(AnalyseTrace, RefusedTracesWriteNoStatistics) {
  const std::string good = traceText({still({0, 0}, 3), still({1, 0}, 3)}, "1 250 10 10", "3.000000");
  const struct {
    std::string trace;
    std::string message;
    bool runTimeWritten;
  } cases[] = {
      {traceText({still({0, 0}, 3)}, "1 250 10 10", "3.000000"), "Invalid number of nodes\n", true},
      {traceText({still({0, 0}, 3), still({1, 0}, 3)}, "0 250 10 10", "3.000000"), "Invalid refresh interval\n", true},
      {traceText({still({0, 0}, 3), still({1, 0}, 3)}, "5 250 10 10", "3.000000"), "Invalid refresh interval\n", true},
      {traceText({still({0, 0}, 3), still({1, 0}, 3)}, "1 250 10 10", "0.000000"), "Invalid run time\n", true},
      // Numbers no int holds are refused before they are converted.
      {traceText({still({0, 0}, 3), still({1, 0}, 3)}, "3e9 250 10 10", "3.000000"), "Invalid refresh interval\n", true},
      {traceText({still({0, 0}, 3), still({1, 0}, 3)}, "1 3e9 10 10", "3.000000"), "Invalid transmission range\n", true},
      {traceText({still({0, 0}, 3), still({1, 0}, 3)}, "1 -1e300 10 10", "3.000000"), "Invalid transmission range\n", true},
      {good.substr(0, good.find("1 1 1 0")), "Reached end of file\nIncomplete trace:\ns output\\s_out.txt\n", false},
      {good.substr(0, good.find("#")), "Reached end of file\nIncomplete trace:\ns output\\s_out.txt\n", false},
      // A run time past every block: refused before any statistics are written.
      {good.substr(0, good.find("#")) + "#\n2000000000", "Reached end of file\nIncomplete trace:\ns output\\s_out.txt\n",
       true},
  };
  for (const auto& c : cases) {
    for (const std::string& path : folder_.files().filePaths()) {
      if (path.rfind("s output/", 0) == 0) folder_.files().removeFile(path);
    }
    const ToolRun run = analyse(c.trace, "0 false");
    EXPECT_EQ(run.exitStatus, 1) << c.message;
    EXPECT_EQ(endingLike(folder_.read("out.put"), c.message), c.message);
    EXPECT_EQ(exists("run_time.txt"), c.runTimeWritten) << c.message;
    EXPECT_FALSE(exists("links.txt")) << c.message;
  }
}

TEST_F(AnalyseTrace, TracesOutsideAnOutputFolderOrMissingAreRefused) {
  folder_.write("loose.txt", traceText({still({0, 0}, 3), still({1, 0}, 3)}, "1 250 10 10", "3"));
  ToolRun run = folder_.run("2\nloose.txt\n0 false\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(log(), "Trace is not inside a scenario output folder:\nloose.txt\n");
  run = folder_.run("2\nmissing output/m_out.txt\n0 false\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(log(), "Unable to open file: missing output/m_out.txt\n");
  run = folder_.run("2\nExit\n0 false\n");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(log(), "");
}

TEST_F(AnalyseTrace, CoverageWarningsAboveTenThousandCounts) {
  // Two nodes in one cell for 5002 samples: counts 10001 to 10004 at seconds 5000 and 5001.
  const std::string trace = traceText({still({1, 1}, 5001), still({2, 2}, 5001)}, "1 250 1000 1000", "5001");
  ASSERT_EQ(analyse(trace, "0 false").exitStatus, 0);
  const std::string surface = output("surface_graph.txt");
  EXPECT_EQ(surface.substr(0, surface.find("Matlab")),
            "Error: Coords are 0,0. Node is 0. Time is 5000. Value is 10001. \n"
            "Error: Coords are 0,0. Node is 1. Time is 5000. Value is 10002. \n"
            "Error: Coords are 0,0. Node is 0. Time is 5001. Value is 10003. \n"
            "Error: Coords are 0,0. Node is 1. Time is 5001. Value is 10004. \n");
  EXPECT_EQ(surface.substr(surface.find("Matlab"), 27), "Matlab matrix code: [10004 ");
}

// Node 1 passes node 0 along the x axis: 300, 200, 100, 50, 150, 250 m at seconds 0 to 5, and
// the replay holds 250 m at second 6 (the run time). Within 120 m at seconds 2 and 3 only: one
// link, up at 2, down at 4, 2 samples of 1 s.
TEST_F(AnalyseTrace, LinksThatMeetAndPartLastTheirSamplesAndMovementIsMeasured) {
  const std::vector<Position> passer{{300, 0}, {200, 0}, {100, 0}, {50, 0}, {150, 0}, {250, 0}};
  ASSERT_EQ(analyse(traceText({still({0, 0}, 6), passer}, "1 120 400 400", "6.000000"), "0 false").exitStatus, 0);
  EXPECT_EQ(output("links.csv"), "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n120,0,1,0,1,2,4,2,0\n");
  // One break seen by two nodes over 7 samples (7/60 min): 2 / 2 / (7/60) = 60/7 per node-minute.
  // Velocities of node 1 at seconds 1 to 5 (second 6 has no record of its own): -100, -100, -50,
  // 100, 100 m/s; node 0 stands still. Relative speed 450/5. The linked pairs (seconds 2, 3) have
  // a still node: spatial dependence 0. Temporal: node 1's 10 pairs of seconds sum to -2 (1, 0.5,
  // -1, -0.5 each), node 0's 10 give 0: -2/20. Speed 450/10 over 10 node-seconds, 5 still. Run time 6 s.
  // The framework's: no zero relative speed (90); spatial pairs within 240 m all have the still
  // node (zero terms: none left); temporal node 1's 10 non-zero terms, -2/10; one pair, one
  // formation of 2 s; a path in 2 of the 7 samples' 2 ordered pairs each: 4/14.
  const std::string scenario = output("scenario.csv");
  EXPECT_EQ(scenario.substr(scenario.find('\n') + 1), "120,1,2,2,0,8.571428571428571,90,0,-0.1,45,0.5,6,,,90,,-0.2,2,0.2857142857142857,,1,0,2d,0,,\n");
  // Per sample: the relative speed of that second, and the spatial dependence of its links.
  const std::string samples = output("samples.csv");
  EXPECT_NE(samples.find(",,\n120,1,"), std::string::npos);     // second 0: neither
  EXPECT_NE(samples.find(",50,0\n120,4,"), std::string::npos);  // second 3: 50 m/s, 0
  EXPECT_EQ(samples.substr(samples.size() - 6), ",0,,,\n");     // second 6: no velocity, no link
}
