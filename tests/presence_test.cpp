// Samples in which nobody is present, means over the present nodes, and presence as the field's
// tools state it (BonnMotion's switched nodes, ns-2 agents, The ONE's end), worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "app/cli.h"
#include "core/csv.h"
#include "memory_workspace.h"
#include "platform/compressed.h"
#include "test_support.h"

using namespace testing_support;

namespace {

// The tables of a run on threads threads.
struct Tables {
  std::string samples, links, intercontacts, nodes;
  bool operator==(const Tables& other) const {
    return samples == other.samples && links == other.links && intercontacts == other.intercontacts && nodes == other.nodes;
  }
};

Tables runOn(unsigned threads, const std::vector<std::pair<std::string, std::string>>& files,
             const std::vector<std::string>& arguments, const std::string& folder) {
  MemoryWorkspace space;
  for (const auto& [path, text] : files) space.write(path, text);
  std::istringstream input;
  std::ostringstream console, errors;
  RunContext context(space.files(), input, console);
  context.threads = threads;
  EXPECT_EQ(runSubcommand(context, console, errors, arguments), 0) << errors.str() << space.read("out.put");
  const std::vector<std::string> names = space.files().listDirectory(folder, "*").value_or(std::vector<std::string>{});
  EXPECT_FALSE(names.empty());
  for (const std::string& name : names) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  return {space.read(folder + "/samples.csv"), space.read(folder + "/links.csv"), space.read(folder + "/intercontacts.csv"),
          space.read(folder + "/nodes.csv")};
}

}  // namespace

TEST(Presence, ASampleWithoutANodeIsASample) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> arguments;
    std::vector<std::string> nodes;  // per sample
  } cases[] = {
      // a from 2 to 3 s, b from 2 to 4 s: nobody before 2 s.
      {"late start", {{"in.csv", "time,id,x,y\n2,a,0,0\n3,a,10,0\n2,b,100,0\n4,b,100,0\n"}}, {"analyse", "in.csv"},
       {"0", "0", "2", "2", "1"}},
      // SUMO's empty timesteps at the start, in the middle and at the end.
      {"empty timesteps",
       {{"in.xml", "<fcd-export>\n<timestep time=\"0.00\"/>\n<timestep time=\"1.00\"><vehicle id=\"a\" x=\"0\" y=\"0\"/>"
                   "<vehicle id=\"b\" x=\"100\" y=\"0\"/></timestep>\n<timestep time=\"2.00\"/>\n"
                   "<timestep time=\"3.00\"><vehicle id=\"a\" x=\"0\" y=\"0\"/><vehicle id=\"b\" x=\"100\" y=\"0\"/></timestep>\n"
                   "<timestep time=\"4.00\"/>\n</fcd-export>\n"}},
       {"analyse", "in.xml"},
       {"0", "2", "0", "2", "0"}},
      // --duration past the last report.
      {"past the last report", {{"in.csv", "time,id,x,y\n0,a,0,0\n1,a,10,0\n0,b,100,0\n1,b,100,0\n"}},
       {"analyse", "in.csv", "--duration", "3"}, {"2", "2", "0", "0"}},
      // SUMO's ns-2 export with its activity file: the first vehicle starts at 2 s.
      {"activity file",
       {{"in.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100\n$node_(1) set Y_ 0\n"},
        {"in.activity.tcl", "$ns_ at 2.0 \"$g(0) start\"; # SUMO-ID: v0\n$ns_ at 3.0 \"$g(1) start\"; # SUMO-ID: v1\n"}},
       {"convert", "in.txt", "--analyse", "--duration", "4"},
       {"0", "0", "1", "2", "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> sampled = c.arguments;
    for (const char* word : {"--sources", "1", "--range", "150,250"}) sampled.push_back(word);
    const Tables one = runOn(1, c.files, c.arguments, "in output"), two = runOn(2, c.files, c.arguments, "in output");
    EXPECT_EQ(one, two);
    const CsvTable samples = parseCsv(one.samples);
    EXPECT_EQ(column(samples, "nodes"), c.nodes);
    for (const std::vector<std::string>& row : samples.rows) {
      if (row[2] != "0") continue;
      // nodes, links and components 0; links added and broken counted (empty at the first
      // sample); coverage so far; every other figure empty.
      const std::string added = row[1] == "0" ? "" : "0";
      EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.end()),
                (std::vector<std::string>{"0", "0", "", "", "0", "", "", "", "", "", "", added, added, row[15], "", "", "", ""}))
          << row[1];
    }
    const Tables sampledOne = runOn(1, c.files, sampled, "in output"), sampledTwo = runOn(2, c.files, sampled, "in output");
    EXPECT_EQ(sampledOne, sampledTwo);
    EXPECT_EQ(column(parseCsv(sampledOne.samples), "nodes").size(), 2 * c.nodes.size());
  }
  // The pair's link lasts its samples and ends with a node's leaving: censored, no break.
  const Tables late = runOn(2, cases[0].files, cases[0].arguments, "in output");
  EXPECT_EQ(late.links, "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n250,0,1,a,b,2,4,2,1\n");
  // The empty timestep in the middle neither breaks the pair's contact nor makes a gap of it.
  const Tables gap = runOn(2, cases[1].files, cases[1].arguments, "in output");
  EXPECT_EQ(gap.links, "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n250,0,1,a,b,1,2,1,1\n250,0,1,a,b,3,4,1,1\n");
  EXPECT_EQ(gap.intercontacts, "range,i,j,id_i,id_j,from_second,to_second,gap\n");
}

TEST(Presence, StaticAnalysisOfAnInputWithNobodyPresentAtZero) {
  MemoryWorkspace space;
  space.write("in.csv", "time,id,x,y\n2,a,0,0\n3,a,10,0\n");
  const ToolRun run = space.runFlags({"static", "in.csv"});
  ASSERT_EQ(run.exitStatus, 0) << space.read("out.put");
  EXPECT_NE(run.console.find("in.csv: nobody is present at t = 0 (1 node comes later)"), std::string::npos) << run.console;
  EXPECT_EQ(space.read("in output/static.csv"),
            "range,nodes,links,avg_neighbours,max_neighbours,components,avg_path_hops,avg_path_metres,"
            "avg_path_hops_connected,avg_path_metres_connected,diameter_hops,diameter_metres,"
            "range_by_type,equipped,stations,distance,shadowing_db,path_loss_exponent,seed\n250,0,0,,,0,,,,,,,,1,0,2d,0,,\n");
}

TEST(Presence, MeansPerSampleAreOverThePresentNodes) {
  // a, b and c form a triangle throughout; d and e are there at 0 s only, far off.
  MemoryWorkspace space;
  space.write("in.csv", "time,id,x,y\n0,a,0,0\n1,a,0,0\n0,b,100,0\n1,b,100,0\n0,c,50,80\n1,c,50,80\n"
                        "0,d,5000,0\n0,e,9000,0\n");
  ASSERT_EQ(space.runFlags({"analyse", "in.csv"}).exitStatus, 0) << space.read("out.put");
  const CsvTable samples = parseCsv(space.read("in output/samples.csv"));
  // 3 of 5 clustered 1 at 0 s: 0.6; the triangle alone at 1 s: 1 (not 3/5).
  EXPECT_EQ(column(samples, "avg_clustering"), (std::vector<std::string>{"0.6", "1"}));
  EXPECT_EQ(space.read("in output/average_clustering.txt"), "0 0.6\n1 1\n");
}

TEST(Presence, BonnMotionSwitchedNodesAndThreeDimensionalFiles) {
  // DisasterArea: one number per line, "t x y status"; node 0 is switched on at 5 s (so it was off
  // before) and stays; node 1 is switched off at 10 s (it was on), its last waypoint.
  const std::string disaster = "0.0\n0\n0\n0\n5.0\n0\n0\n1\n10.0\n0\n0\n0\n0.0\n100\n0\n0\n10.0\n100\n0\n2\n";
  MemoryWorkspace space;
  space.write("da.params", "model=DisasterArea\nx=200.0\ny=100.0\nduration=10.0\nnn=2\n");
  space.write("da.movements.gz", platform::gzip(disaster));
  ASSERT_EQ(space.runFlags({"analyse", "da.movements.gz", "--interval", "5"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(column(parseCsv(space.read("da output/samples.csv")), "nodes"), (std::vector<std::string>{"1", "2", "1"}));
  space.write("da.params", "model=DisasterArea\nx=200.0\ny=100.0\nduration=10.0\nnn=3\n");
  EXPECT_NE(space.runFlags({"analyse", "da.movements.gz"}).errors.find("da.params: nn=3 but the movements hold 2 nodes"),
            std::string::npos);

  // A 3-D file: "#3D", then "t x y z" waypoints; x and y are the plane.
  space.write("r.params", "model=RandomWaypoint\nx=100.0\ny=100.0\nz=50.0\nduration=2.0\nnn=1\nJ=3D\n");
  space.write("r.movements.gz", platform::gzip("#3D\n0.0 10 20 30 2.0 30 20 40\n"));
  ASSERT_EQ(space.runFlags({"analyse", "r.movements.gz"}).exitStatus, 0) << space.read("out.put");
  EXPECT_NE(space.read("r output/r_out.txt").find("\n0 0 10 20\n0 1 20 20\n0 2 30 20\n"), std::string::npos)
      << space.read("r output/r_out.txt");

  // Parameters are checked: a key given twice, a duration that is no positive number.
  for (const auto& [parameters, message] : std::vector<std::pair<std::string, std::string>>{
           {"nn=1\nnn=2\n", "r.params: nn= is given twice"},
           {"duration=-5\n", "r.params: duration=-5 is not a positive number"},
           {"duration=ten\n", "r.params: duration=ten is not a positive number"}}) {
    space.write("r.params", parameters);
    const ToolRun run = space.runFlags({"convert", "r.movements.gz"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find(message), std::string::npos) << run.errors;
  }
}

TEST(Presence, Ns2AgentsSwitchNodesAndSetdestsMayCarryAFourthNumber) {
  // BonnMotion's DisasterArea export: "setdest x y speed status"; the agent bound when the "$ns_ at"
  // line is read is the one switched.
  MemoryWorkspace space;
  space.write("da.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 50\n$node_(1) set Y_ 0\n"
                        "$ns_ at 1.0 \"$node_(0) setdest 40 0 10 1.0\"\n"
                        "set RoutingAgent [$node_(1) agent 255]\n$ns_ at 2.0 \"$RoutingAgent deactivate\"\n"
                        "set RoutingAgent [$node_(0) agent 255]\n$ns_ at 3.0 \"$RoutingAgent activate\"\n"
                        "$ns_ at 4.0 \"$RoutingAgent deactivate\"\n$ns_ at 4.0 \"$RoutingAgent reset\"\n");
  const ToolRun run = space.runFlags({"convert", "da.txt", "--analyse", "--duration", "5"});
  ASSERT_EQ(run.exitStatus, 0) << space.read("out.put");
  // Node 0 is first switched on at 3 s, so it was off before; node 1 is on until 2 s.
  EXPECT_EQ(column(parseCsv(space.read("da output/samples.csv")), "nodes"), (std::vector<std::string>{"1", "1", "0", "1", "0", "0"}));
  // Node 0 walks 10 m/s from 1 s: at (20, 0) at 3 s.
  EXPECT_NE(space.read("da output/da_out.txt").find("\n0 3 20 0\n"), std::string::npos);
  EXPECT_NE(run.console.find("da.txt: 1 setdest has a fourth word after the speed (BonnMotion's status), ignored"),
            std::string::npos)
      << run.console;
  EXPECT_NE(run.console.find("da.txt: 1 agent command other than activate and deactivate, ignored"), std::string::npos);

  // A 3-D script (untimed Z_ lines): "setdest x y z speed", walked in three dimensions: 130 m to
  // (30, 40, 120) at 13 m/s, at (15, 20) after 5 s.
  space.write("d3.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(0) set Z_ 0\n"
                        "$ns_ at 0.0 \"$node_(0) setdest 30 40 120 13\"\n");
  ASSERT_EQ(space.runFlags({"convert", "d3.txt", "--interval", "5"}).exitStatus, 0) << space.read("out.put");
  EXPECT_NE(space.read("d3 output/d3_out.txt").find("\n0 5 15 20\n0 10 30 40\n"), std::string::npos)
      << space.read("d3 output/d3_out.txt");
  // Design timing has no height: such a setdest is skipped, and the console says so.
  const ToolRun design = space.runFlags({"convert", "d3.txt", "--timing", "design"});
  ASSERT_EQ(design.exitStatus, 0);
  EXPECT_NE(design.console.find("d3.txt: 1 movement line skipped, first line 4"), std::string::npos) << design.console;
  EXPECT_NE(space.read("out.put").find("Line 4: setdest skipped"), std::string::npos);
}

TEST(Presence, TheOneHoldsANodeToTheEndOfTheRun) {
  // An eight-number header (The ONE's minZ maxZ); the run lasts to maxTime 3, past the last lines.
  MemoryWorkspace space;
  space.write("one.txt", "0 3 0 100 0 100 0 0\n0 a 0 0\n1 a 10 0\n1 b 50 0\n2 b 60 0\n");
  ASSERT_EQ(space.runFlags({"analyse", "one.txt"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(column(parseCsv(space.read("one output/samples.csv")), "nodes"), (std::vector<std::string>{"1", "2", "2", "2"}));
  EXPECT_NE(space.read("one output/one_out.txt").find("\n0 3 10 0\n"), std::string::npos);
  EXPECT_NE(space.read("one output/one_out.txt").find("\n1 0 - -\n1 1 50 0\n1 2 60 0\n1 3 60 0\n"), std::string::npos);
}

namespace {

// Every present node's position per (node, time text) of a trace.
std::map<std::pair<int, std::string>, std::pair<double, double>> tracePositions(const std::string& trace) {
  std::map<std::pair<int, std::string>, std::pair<double, double>> at;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string node, t, x, y;
    if (!(words >> node >> t >> x >> y) || node.find_first_not_of("0123456789") != std::string::npos || x == "-") continue;
    at[{std::stoi(node), t}] = {std::stod(x), std::stod(y)};
  }
  return at;
}

}  // namespace

TEST(Presence, BonnMotionsOwnFilesAgreeWithTheirExports) {
  if (samplesFolder().empty()) GTEST_SKIP() << "shared samples folder not found";
  const std::string folder = samplesFolder() + "/bonnmotion/";
  MemoryWorkspace space;
  for (const char* name : {"mg30", "gm25", "rpgm40", "rwp3d", "da"}) {
    for (const std::string suffix : {".movements.gz", ".params", "_ns.txt", "_ns.ns_params", "_one.txt"}) {
      if (std::filesystem::exists(folder + name + suffix)) space.write(name + suffix, readFile(folder + name + suffix));
    }
  }
  const auto run = [&](const std::string& input) {
    EXPECT_EQ(space.runFlags({"convert", input, "--analyse", "--range", "100"}).exitStatus, 0) << input << space.read("out.put");
  };
  // The 2-D models: the native file, its ns-2 export and its ONE export put every node at the same
  // place at every second (the ONE export ends a second early, and The ONE holds its last line).
  for (const std::string name : {"mg30", "gm25", "rpgm40"}) {
    SCOPED_TRACE(name);
    for (const std::string& input : {name + ".movements.gz", name + "_ns.txt", name + "_one.txt"}) run(input);
    const auto native = tracePositions(space.read(name + " output/" + name + "_out.txt"));
    const auto ns2 = tracePositions(space.read(name + "_ns output/" + name + "_ns_out.txt"));
    const auto one = tracePositions(space.read(name + "_one output/" + name + "_one_out.txt"));
    ASSERT_EQ(native.size(), ns2.size());
    ASSERT_EQ(native.size(), one.size());
    for (const auto& [key, p] : native) {
      const auto q = ns2.at(key), r = one.at(key);
      EXPECT_NEAR(std::hypot(p.first - q.first, p.second - q.second), 0, 1e-9) << key.first << " at " << key.second;
      if (key.second != "300") {
        EXPECT_NEAR(std::hypot(p.first - r.first, p.second - r.second), 0, 1e-9) << key.first;
      }
    }
    // Positions within 1e-13 m give the same links (velocities differ in their last digits).
    EXPECT_TRUE(column(parseCsv(space.read(name + " output/samples.csv")), "links") ==
                column(parseCsv(space.read(name + "_ns output/samples.csv")), "links"));
  }
  // 3-D: 20 nodes; its ns-2 export walks them in three dimensions. BonnMotion's 3-D export
  // measures every leg's speed from the first waypoint (its NSFile keeps the first position), so
  // the export agrees with the native file only until each node's first pause ends.
  run("rwp3d.movements.gz");
  run("rwp3d_ns.txt");
  const CsvTable rwp = parseCsv(space.read("rwp3d output/samples.csv"));
  EXPECT_EQ(column(rwp, "nodes"), std::vector<std::string>(301, "20"));
  const auto native3d = tracePositions(space.read("rwp3d output/rwp3d_out.txt"));
  const auto ns3d = tracePositions(space.read("rwp3d_ns output/rwp3d_ns_out.txt"));
  for (int t = 0; t <= 85; ++t) {  // node 0 pauses at 3.67 s, walks to 85.88 s
    const auto p = native3d.at({0, std::to_string(t)}), q = ns3d.at({0, std::to_string(t)});
    EXPECT_NEAR(std::hypot(p.first - q.first, p.second - q.second), 0, 1e-9) << t;
  }
  // DisasterArea: 150 nodes switched on and off (68 activations, 87 deactivations); its ns-2
  // export's agents give the same nodes at every sample. (Its setdests fall due one leg late: the
  // export writes each at the time of the waypoint it walks to.)
  run("da.movements.gz");
  run("da_ns.txt");
  const std::vector<std::string> nodes = column(parseCsv(space.read("da output/samples.csv")), "nodes");
  EXPECT_EQ(nodes, column(parseCsv(space.read("da_ns output/samples.csv")), "nodes"));
  EXPECT_EQ(nodes.front(), "140");  // ten nodes are switched off at 0 s
}
