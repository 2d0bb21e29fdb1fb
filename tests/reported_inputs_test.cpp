// Inputs that report positions at times: tables, The ONE, BonnMotion and SUMO FCD, with nodes
// that come and go, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>


#include "core/csv.h"
#include "platform/compressed.h"
#include "memory_workspace.h"
#include "test_support.h"
#include "scenario/point_spill.h"

using namespace testing_support;

namespace {

// Node a walks east 10 m/s from (0, 0) from 0 to 2 s; b comes at 1 s at (100, 0) and walks north
// to (100, 50) by 3 s; c is there at 0 s only. Range 150: a-b linked at 1 and 2 s (90 m, 83.8 m);
// a has gone at 3 s, so the link ends with a's leaving: censored, no break.
const char* kTable =
    "time,id,x,y\n0,a,0,0\n1,a,10,0\n2,a,20,0\n1,b,100,0\n3,b,100,50\n0,c,500,500\n";

std::string gzipped(const std::string& text) { return platform::gzip(text); }

CsvTable table(MemoryWorkspace& space, const std::string& path) { return parseCsv(space.read(path)); }

}  // namespace

TEST(ReportedInputs, ATableGivesEachNodeItsPresence) {
  MemoryWorkspace space;
  space.write("run.csv", kTable);
  ASSERT_EQ(space.runFlags({"analyse", "run.csv", "--range", "150"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(space.read("run output/run_out.txt"),
            "run.csv\n3 1 150 500 500 0\ntiming exact 0 0\n"
            "0 0 0 0\n0 1 10 0\n0 2 20 0\n0 3 - -\nNode 0 has reached its destination.\n\n"
            "1 0 - -\n1 1 100 0\n1 2 100 25\n1 3 100 50\nNode 1 has reached its destination.\n\n"
            "2 0 500 500\n2 1 - - 3\nNode 2 has reached its destination.\n\n#\n3");
  const CsvTable samples = table(space, "run output/samples.csv");
  EXPECT_EQ(column(samples, "nodes"), (std::vector<std::string>{"2", "2", "2", "1"}));
  EXPECT_EQ(column(samples, "links"), (std::vector<std::string>{"0", "1", "1", "0"}));
  // b's coming adds no link, a's leaving breaks none (the first sample has none before it); one
  // node alone has no path figures.
  EXPECT_EQ(column(samples, "links_added"), (std::vector<std::string>{"", "0", "0", "0"}));
  EXPECT_EQ(column(samples, "links_broken"), (std::vector<std::string>{"", "0", "0", "0"}));
  EXPECT_EQ(column(samples, "avg_path_hops"), (std::vector<std::string>{"0", "1", "1", ""}));
  EXPECT_EQ(space.read("run output/links.csv"),
            "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n150,0,1,a,b,1,3,2,1\n");
  // Means over the samples each node was present: a 0, 1, 1; b 1, 1, 0; c 0.
  EXPECT_EQ(column(table(space, "run output/nodes.csv"), "mean_neighbours"),
            (std::vector<std::string>{"0.6666666666666666", "0.6666666666666666", "0"}));
  const CsvTable scenario = table(space, "run output/scenario.csv");
  EXPECT_EQ(column(scenario, "link_breaks_per_node_minute"), (std::vector<std::string>{"0"}));
  // Velocities where a node is present at a sample and the one before: a 10, 10; b 25, 25.
  EXPECT_EQ(column(scenario, "average_speed"), (std::vector<std::string>{"17.5"}));
  // The static analysis measures the nodes present at 0 s: a and c, 707 m apart.
  ASSERT_EQ(space.runFlags({"static", "run.csv", "--range", "150"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(column(table(space, "run output/static.csv"), "nodes"), (std::vector<std::string>{"2"}));
}

TEST(ReportedInputs, TheOneBonnMotionAndATableOfTheSamePositionsGiveTheSameTables) {
  // Two nodes reported from 0 to 4 s: 1 walks east from (0, 0) at 50 m/s, 2 stands at (300, 0).
  MemoryWorkspace space;
  space.write("t.csv", "id,x,y,time\n1,0,0,0\n1,200,0,4\n2,300,0,0\n2,300,0,4\n");
  space.write("o.txt", "0 4 0 300 0 0\n0 1 0 0\n0 2 300 0\n4 1 200 0\n4 2 300 0\n");
  space.write("b.movements.gz", gzipped("0 0 0 4 200 0\n0 300 0 4 300 0\n"));
  space.write("b.params", "model=RandomWaypoint\nx=300.0\ny=0.0\nduration=4.0\nnn=2\n");
  for (const char* input : {"t.csv", "o.txt", "b.movements.gz"}) {
    ASSERT_EQ(space.runFlags({"analyse", input, "--range", "150"}).exitStatus, 0) << input << space.read("out.put");
  }
  for (const char* file : {"samples.csv", "links.csv"}) {
    const std::string csv = space.read(std::string("t output/") + file);
    EXPECT_EQ(space.read(std::string("o output/") + file), csv) << file;
    EXPECT_FALSE(csv.empty());
  }
  // BonnMotion's nodes are numbered from 0.
  EXPECT_EQ(column(table(space, "b output/samples.csv"), "links"), column(table(space, "t output/samples.csv"), "links"));
  EXPECT_EQ(column(table(space, "t output/samples.csv"), "links"), (std::vector<std::string>{"0", "0", "0", "1", "1"}));
}

TEST(ReportedInputs, SumoFcdListsVehiclesWhileTheyArePresent) {
  // v0 is listed at 0, 1 and 3 s (a gap at 2 s); v1 from 1 s. Metres, then the same in degrees.
  const std::string fcd =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fcd-export>\n"
      "  <timestep time=\"0.00\">\n    <vehicle id=\"v0\" x=\"0.00\" y=\"0.00\" speed=\"10\"/>\n  </timestep>\n"
      "  <timestep time=\"1.00\">\n    <vehicle id=\"v0\" x=\"10.00\" y=\"0.00\"/>\n"
      "    <vehicle id=\"v1\" x=\"50.00\" y=\"0.00\"/>\n  </timestep>\n"
      "  <timestep time=\"2.00\">\n    <vehicle id=\"v1\" x=\"60.00\" y=\"0.00\"/>\n  </timestep>\n"
      "  <timestep time=\"3.00\">\n    <vehicle id=\"v0\" x=\"30.00\" y=\"0.00\"/>\n"
      "    <vehicle id=\"v1\" x=\"70.00\" y=\"0.00\"/>\n  </timestep>\n</fcd-export>\n";
  MemoryWorkspace space;
  space.write("sumo.xml", fcd);
  ASSERT_EQ(space.runFlags({"analyse", "sumo.xml"}).exitStatus, 0) << space.read("out.put");
  const std::string trace = space.read("sumo output/sumo_out.txt");
  for (const char* record : {"\n0 1 10 0\n0 2 - -\n0 3 30 0\n", "\n1 0 - -\n1 1 50 0\n"}) {
    EXPECT_NE(trace.find(record), std::string::npos) << record << trace;
  }
  EXPECT_EQ(column(table(space, "sumo output/samples.csv"), "nodes"), (std::vector<std::string>{"1", "2", "1", "2"}));
  EXPECT_EQ(space.read("sumo output/node_ids.txt"), "v0\nv1\n");

}

// The distance between the two nodes of a one-sample trace.
double distanceInTrace(const std::string& trace) {
  std::istringstream lines(trace);
  std::vector<std::pair<double, double>> at;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string node, t;
    double x = 0, y = 0;
    if (words >> node >> t >> x >> y && node != "timing" && t == "0") at.emplace_back(x, y);
  }
  return at.size() == 2 ? std::hypot(at[0].first - at[1].first, at[0].second - at[1].second) : NAN;
}

TEST(ReportedInputs, GeoFcdIsProjectedToUtmOnWgs84) {
  const auto geoFile = [](const std::string& configuration, const std::string& a, const std::string& b) {
    return "<?xml version=\"1.0\"?>\n<!-- generated by SUMO\n<configuration>\n  <output>\n    " + configuration +
           "\n  </output>\n</configuration>\n-->\n<fcd-export>\n  <timestep time=\"0\"><vehicle id=\"a\" " + a +
           "/><vehicle id=\"b\" " + b + "/></timestep>\n</fcd-export>\n";
  };
  // 0.001 degree of latitude at 50 N, 2 degrees west of zone 32's meridian: the meridian's 111.229 m
  // (WGS84: a (1 - e^2) / (1 - e^2 sin^2)^1.5 per radian) times the scale 0.99985 there; a sphere
  // of the mean radius gives 111.195 m. Any spelling XML allows, and SUMO's words for yes.
  for (const std::string configuration : {"<fcd-output.geo value=\"true\"/>", "<fcd-output.geo value = 'true' />",
                                          "<fcd-output.geo value=\"1\"></fcd-output.geo>"}) {
    MemoryWorkspace space;
    space.write("geo.xml", geoFile(configuration, "x=\"7.000\" y=\"50.000\"", "x=\"7.000\" y=\"50.001\""));
    ASSERT_EQ(space.runFlags({"convert", "geo.xml"}).exitStatus, 0) << space.read("out.put");
    EXPECT_NEAR(distanceInTrace(space.read("geo output/geo_out.txt")), 111.212, 0.002) << configuration;
    EXPECT_NE(space.read("out.put").find("projected to UTM zone 32N on WGS84"), std::string::npos);
  }
  // Two cars 250.5 m apart in the zone's metres (at 50.7 N, 70,649.39 m per degree of longitude
  // on WGS84, times the scale 0.999844): not linked at 250 m (a sphere puts them 249.76 m apart).
  MemoryWorkspace cars;
  cars.write("cars.xml", geoFile("<fcd-output.geo value=\"true\"/>", "x=\"7\" y=\"50.7\"", "x=\"7.003546230\" y=\"50.7\""));
  ASSERT_EQ(cars.runFlags({"analyse", "cars.xml", "--range", "250,251"}).exitStatus, 0) << cars.read("out.put");
  EXPECT_NEAR(distanceInTrace(cars.read("cars output/cars_out.txt")), 250.5, 0.01);
  EXPECT_EQ(column(table(cars, "cars output/samples.csv"), "links"), (std::vector<std::string>{"0", "1"}));
  // --utm-zone forces the zone; --no-geo takes the degrees as metres, with a warning.
  const ToolRun forced = cars.runFlags({"convert", "cars.xml", "--utm-zone", "31"});
  ASSERT_EQ(forced.exitStatus, 0);
  EXPECT_NE(cars.read("out.put").find("projected to UTM zone 31N on WGS84 (--utm-zone)"), std::string::npos);
  // 4 degrees east of zone 31's meridian (3 E), outside its band: said with the stretch there, on a
  // sphere 1 / sqrt(1 - (cos 50.7 sin 4.0035)^2) times 0.9996, +0.0579% (PROJ's ellipsoid agrees
  // within 0.002%): the ground's 250.539 m (250.5 m over zone 32's scale 0.999844) read as 250.684 m.
  EXPECT_NE(forced.console.find("cars.xml: outside the zone: distances stretched by up to 0.0579% (positions up to 4 degrees from "
                                "zone 31's central meridian"),
            std::string::npos)
      << forced.console;
  EXPECT_NEAR(distanceInTrace(cars.read("cars output/cars_out.txt")), 250.539 * 1.000579, 0.01);
  const ToolRun own = cars.runFlags({"convert", "cars.xml", "--utm-zone", "32"});
  EXPECT_EQ(own.console.find("outside the zone"), std::string::npos) << own.console;
  const ToolRun plain = cars.runFlags({"convert", "cars.xml", "--no-geo"});
  ASSERT_EQ(plain.exitStatus, 0);
  EXPECT_NE(plain.console.find("cars.xml: every x and y lies within 180 and 90 of 0: read as metres; if they are longitude "
                               "and latitude, give --geo"),
            std::string::npos)
      << plain.console;
  EXPECT_NEAR(distanceInTrace(cars.read("cars output/cars_out.txt")), 0.00354623, 1e-8);
  // Metres under fcd-output.geo (a network without a geo-reference) are refused with their line.
  MemoryWorkspace metres;
  metres.write("m.xml", geoFile("<fcd-output.geo value=\"true\"/>", "x=\"7\" y=\"50\"", "x=\"-198.40\" y=\"50.0\""));
  const ToolRun refused = metres.runFlags({"convert", "m.xml"});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.errors.find("m.xml: line 10: x -198.4, y 50 is no longitude and latitude"), std::string::npos)
      << refused.errors;
  EXPECT_NE(refused.errors.find("give --no-geo"), std::string::npos);
  EXPECT_FALSE(metres.exists("m output/m_out.txt"));
}

TEST(ReportedInputs, BadInputIsNamedWithItsLineAndWritesNoTrace) {
  const struct {
    const char* file;
    std::string text;
    const char* message;
  } cases[] = {
      {"r.csv", "time,id,x,y\n0,a,0,0\n1,a,x1,0\n", "r.csv: line 3: \"x1\" in column x is not a number"},
      {"r.csv", "time,node,x,y\n0,a,0,0\n", "r.csv: line 1: no column \"id\" (the header needs time, id, x and y)"},
      {"r.csv", "id,id,x,y,time\n0,a,0,0,0\n", "r.csv: line 1: the column \"id\" is named twice"},
      {"r.csv", "time,id,x,y\n", "r.csv: no node"},
      {"r.csv.gz", "time,id,x,y\n0,a,0,0\n", "r.csv.gz: not gzip, or cut short"},
      {"r.xml", "<fcd-export>\n<timestep time=\"0\">\n<vehicle id=\"a\" x=\"1\"", "r.xml: line 3: not well-formed XML"},
      // Five numbers are no ONE header: read as an ns-2 script, which has no node.
      {"r.txt", "0 10 0 100 0\n0 1 0 0\n", "r.txt: no node found (no \"$node_(k) set X_\" line)"},
      {"r.txt", "0 10 0 100 0 100\n0 1 0 0 9\n", "r.txt: line 2: 5 fields where a line has 4 (time id x y)"},
      {"r.txt", "0 10 0 100 0 100 0 50\n0 1 0 0 9 9\n", "r.txt: line 2: 6 fields where a line has 4 (time id x y) or 5 (time id x y z)"},
      {"r.txt", "0 10 0 100 0 100 0 50\n0 1 0 0 9\n0 2 0 0\n", "r.txt: line 3: 4 fields where the lines before have 5"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    space.write(c.file, c.text);
    const ToolRun run = space.runFlags({"convert", c.file});
    EXPECT_EQ(run.exitStatus, 1) << c.message;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    const std::string stem = std::string(c.file).substr(0, std::string(c.file).find('.'));
    EXPECT_FALSE(space.exists(stem + " output/" + stem + "_out.txt")) << c.message;
  }
  // BonnMotion: whole waypoints, a count that agrees, parameters beside it.
  MemoryWorkspace bonn;
  bonn.write("b.movements.gz", gzipped("0 0 0 4 200\n"));
  bonn.write("b.params", "nn=1\n");
  EXPECT_NE(bonn.runFlags({"convert", "b.movements.gz"}).errors.find("b.movements.gz: line 1: 5 numbers are not whole waypoints of 3"),
            std::string::npos);
  bonn.write("b.movements.gz", gzipped("0 0 0 4 200 0\n"));
  bonn.write("b.params", "nn=3\n");
  EXPECT_NE(bonn.runFlags({"convert", "b.movements.gz"}).errors.find("b.params: nn=3 but the movements hold 1 node"),
            std::string::npos);
  bonn.remove("b.params");
  EXPECT_NE(bonn.runFlags({"convert", "b.movements.gz"}).errors.find("b.params: BonnMotion parameters not found"),
            std::string::npos);
  // Three-dimensional waypoints are read for x and y.
  bonn.write("b.params", "x=10\ny=10\nz=10\nnn=1\n");
  bonn.write("b.movements.gz", gzipped("0 1 2 3 4 5 6 7\n"));
  ASSERT_EQ(bonn.runFlags({"convert", "b.movements.gz"}).exitStatus, 0) << bonn.read("out.put");
  EXPECT_NE(bonn.read("b output/b_out.txt").find("\n0 0 1 2\n"), std::string::npos) << bonn.read("b output/b_out.txt");
}

TEST(ReportedInputs, AnActivityFileBesideAnNs2ExportGivesItsNodesPresence) {
  MemoryWorkspace space;
  space.write("sumo.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100\n$node_(1) set Y_ 0\n"
                          "$ns_ at 1.0 \"$node_(1) setdest 100 40 10\"\n$ns_ at 4.0 \"$node_(0) setdest 0 0 0\"\n");
  // Node 1 enters at 1 s and is gone at 3 s (SUMO's "stop": the first time it is not listed); the
  // run lasts to its arrival at 5 s.
  space.write("sumo.activity.tcl", "$ns_ at 1.0 \"$g(1) start\"; # SUMO-ID: veh1\n$ns_ at 3.0 \"$g(1) stop\"; # SUMO-ID: veh1\n");
  ASSERT_EQ(space.runFlags({"convert", "sumo.txt", "--analyse"}).exitStatus, 0) << space.read("out.put");
  const std::string trace = space.read("sumo output/sumo_out.txt");
  EXPECT_NE(trace.find("\n1 0 - -\n1 1 100 0\n1 2 100 10\n1 3 - - 3\nNode 1"), std::string::npos) << trace;
  EXPECT_EQ(column(table(space, "sumo output/samples.csv"), "nodes"), (std::vector<std::string>{"1", "2", "2", "1", "1", "1"}));
}

namespace {

// What the analyses of input (trace, tables) and its static analysis write, files after files; the
// readers spill past spill points (0: the tool's own budget).
std::string analysedFiles(const std::vector<std::pair<std::string, std::string>>& inputs, const std::string& input,
                          const std::vector<std::string>& flags, size_t spill = 0) {
  MemoryWorkspace space;
  space.spillAfter(spill);
  for (const auto& [name, text] : inputs) space.write(name, text);
  std::vector<std::string> analyse{"analyse", input, "--range", "150,400"};
  analyse.insert(analyse.end(), flags.begin(), flags.end());
  std::vector<std::string> placement{"static", input, "--range", "150"};
  placement.insert(placement.end(), flags.begin(), flags.end());
  EXPECT_EQ(space.runFlags(analyse).exitStatus, 0) << input << space.read("out.put");
  EXPECT_EQ(space.runFlags(placement).exitStatus, 0) << input << space.read("out.put");
  const std::string stem = input.substr(0, input.find('.'));
  std::string files;
  for (const char* file : {"_out.txt", "/samples.csv", "/links.csv", "/nodes.csv", "/scenario.csv", "/static.csv"}) {
    const std::string path = stem + " output/" + (file[0] == '_' ? stem + file : std::string(file + 1));
    files += path + "\n" + space.read(path);
  }
  return files;
}

}  // namespace

TEST(ReportedInputs, PointsSpilledToDiskGiveTheSameFilesAndTheSameRefusals) {
  // Time-ordered inputs with nodes that come, go and come back, one node-ordered, degrees to
  // project and a clock to count from the first report: read with every few points spilled, each
  // gives the files it gives in memory.
  std::string fcd = "<?xml version=\"1.0\"?>\n<!-- <configuration><output><fcd-output.geo value=\"true\"/></output>"
                    "</configuration> -->\n<fcd-export>\n";
  std::string table = "time,id,x,y\n", one = "0 30 0 3000 0 3000\n";
  for (int t = 0; t <= 30; ++t) {
    fcd += "<timestep time=\"" + std::to_string(t) + "\">";
    for (int v = 0; v < 5; ++v) {
      if ((t + v) % 7 == 3) continue;  // a gap in each vehicle's reports
      const std::string x = std::to_string(7 + 0.0003 * v * t), y = std::to_string(50 + 0.0001 * (v - t));
      fcd += "<vehicle id=\"v" + std::to_string(v) + "\" x=\"" + x + "\" y=\"" + y + "\"/>";
      if (t >= v) table += std::to_string(100 + t) + ",n" + std::to_string(v) + "," + std::to_string(40 * v + 3 * t) + "," + std::to_string(9 * t) + "\n";
      if (t >= 2 * v) one += std::to_string(t) + " " + std::to_string(v) + " " + std::to_string(90 * v + t * t) + " " + std::to_string(50 * t) + "\n";
    }
    fcd += "</timestep>\n";
  }
  fcd += "</fcd-export>\n";
  const std::vector<std::pair<std::string, std::string>> inputs{
      {"fcd.xml", fcd}, {"table.csv", table}, {"one.txt", one},
      {"bm.movements.gz", gzipped("0 0 0 4 200 0 9 10 10\n0 300 0 4 300 0 6 0 0 12 99 99\n2.5 7 7 8 70 7\n")},
      {"bm.params", "model=RandomWaypoint\nx=300.0\ny=99.0\nduration=12.0\nnn=3\n"}};
  for (const auto& [input, flags] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"fcd.xml", {}}, {"table.csv", {"--time-origin", "first"}}, {"one.txt", {}}, {"bm.movements.gz", {}}}) {
    EXPECT_EQ(analysedFiles(inputs, input, flags, 3), analysedFiles(inputs, input, flags)) << input;
  }
  // A node listed newest first is sorted though its earlier points were spilled, as if listed in order.
  const std::string ordered = "time,id,x,y\n0,a,0,0\n0,b,5,5\n1,a,1,0\n2,a,2,0\n3,a,3,0\n3,b,5,5\n";
  const std::string newestFirst = "time,id,x,y\n3,a,3,0\n0,b,5,5\n2,a,2,0\n1,a,1,0\n0,a,0,0\n3,b,5,5\n";
  std::string traces[3];
  for (size_t k = 0; k < 3; ++k) {
    MemoryWorkspace space;
    if (k == 2) space.spillAfter(2);
    space.write("log.csv", k == 0 ? ordered : newestFirst);
    const ToolRun run = space.runFlags({"convert", "log.csv"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    if (k > 0) EXPECT_NE(run.console.find("log.csv: 3 reports before their node's last one: each node's sorted by time"), std::string::npos) << run.console;
    traces[k] = space.read("log output/log_out.txt");
  }
  EXPECT_EQ(traces[1], traces[0]);
  EXPECT_EQ(traces[2], traces[0]);
  // A scratch file that cannot be made is named, and no trace is left.
  MemoryWorkspace space;
  space.spillAfter(3);
  space.files().failScratch();
  space.write("table.csv", table);
  const ToolRun run = space.runFlags({"convert", "table.csv"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.errors.find("the temporary file for reported points in memory could not be made: no room"), std::string::npos)
      << run.errors;
  EXPECT_FALSE(space.exists("table output/table_out.txt"));
}

TEST(ReportedInputs, RealBonnMotionAndOneFilesSpilledGiveTheSameFiles) {
  if (samplesFolder().empty()) GTEST_SKIP() << "shared samples folder not found";
  const std::string folder = samplesFolder() + "/bonnmotion/";
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const char* name : {"gm25", "rwp3d", "da"}) {
    for (const std::string suffix : {".movements.gz", ".params"}) inputs.emplace_back(name + suffix, readFile(folder + name + suffix));
  }
  inputs.emplace_back("mg30_one.txt", readFile(folder + "mg30_one.txt"));
  for (const char* input : {"gm25.movements.gz", "rwp3d.movements.gz", "da.movements.gz", "mg30_one.txt"}) {
    EXPECT_EQ(analysedFiles(inputs, input, {}, 40), analysedFiles(inputs, input, {})) << input;
  }
}

// A vehicle that leaves SUMO's timesteps for three and comes back: the trace says its absence once,
// with the count, heights included, and reading it back gives the three samples without it.
TEST(ReportedInputs, AbsencesAtConsecutiveSamplesAreOneLineOfTheTrace) {
  MemoryWorkspace space;
  std::string fcd = "<fcd-export>\n";
  for (int t = 0; t <= 5; ++t) {
    fcd += "<timestep time=\"" + std::to_string(t) + ".00\">\n<vehicle id=\"b\" x=\"50\" y=\"0\" z=\"2\"/>\n";
    if (t < 2 || t == 5) fcd += "<vehicle id=\"a\" x=\"" + std::to_string(10 * t) + "\" y=\"0\" z=\"1\"/>\n";
    fcd += "</timestep>\n";
  }
  space.write("f.xml", fcd + "</fcd-export>\n");
  ASSERT_EQ(space.runFlags({"convert", "f.xml", "--3d", "--analyse", "--range", "100"}).exitStatus, 0) << space.read("out.put");
  const std::string trace = space.read("f output/f_out.txt");
  EXPECT_NE(trace.find("\n1 0 0 0 1\n1 1 10 0 1\n1 2 - - - 3\n1 5 50 0 1\nNode 1"), std::string::npos) << trace;
  EXPECT_EQ(column(table(space, "f output/samples.csv"), "nodes"), (std::vector<std::string>{"2", "2", "1", "1", "1", "2"}));
}

// BonnMotion's 3-D export for The ONE: a header of eight numbers (the box in space) and lines
// "time id x y z". a and b stand at one place 80 m apart in height: linked at 100 m in the plane
// and in space, not at 50 m in space.
TEST(ReportedInputs, TheOnesThreeDimensionalExportGivesHeights) {
  MemoryWorkspace space;
  space.write("m.txt", "0 2 0 500 0 500 0 100\n0 a 10 10 0\n2 a 10 10 0\n0 b 10 10 80\n2 b 10 10 80\n");
  ASSERT_EQ(space.runFlags({"analyse", "m.txt", "--range", "50,100", "--3d"}).exitStatus, 0) << space.read("out.put");
  const CsvTable samples = table(space, "m output/samples.csv");
  EXPECT_EQ(column(samples, "links"), (std::vector<std::string>{"0", "1", "0", "1", "0", "1"}));  // 50 m, 100 m per second
  ASSERT_EQ(space.runFlags({"analyse", "m.txt", "--range", "50", "--output", "plane"}).exitStatus, 0);
  EXPECT_EQ(column(table(space, "plane/m output/samples.csv"), "links"), (std::vector<std::string>{"1", "1", "1"}));
}

// SUMO's timestep 0.3 is the third of 0.1 s, a sample at 3 × 0.1 = 0.30000000000000004 s: b is
// exactly 100 m from a there and linked at 100 m, as SUMO placed it; interpolating across the
// rounding towards 0.4 s would put it 5e-14 m beyond.
TEST(ReportedInputs, ASampleAtAStatedTimestepTakesItsPositions) {
  std::string fcd = "<fcd-export>\n";
  const char* times[] = {"0.00", "0.10", "0.20", "0.30", "0.40"};
  const char* bx[] = {"300", "250", "150", "100", "1000"};
  for (int k = 0; k < 5; ++k) {
    fcd += std::string("<timestep time=\"") + times[k] + "\">\n<vehicle id=\"a\" x=\"0\" y=\"0\"/>\n<vehicle id=\"b\" x=\"" + bx[k] +
           "\" y=\"0\"/>\n</timestep>\n";
  }
  MemoryWorkspace space;
  space.write("f.xml", fcd + "</fcd-export>\n");
  ASSERT_EQ(space.runFlags({"analyse", "f.xml", "--range", "100", "--interval", "0.1"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(column(table(space, "f output/samples.csv"), "links"), (std::vector<std::string>{"0", "0", "0", "1", "0"}));
}

// A node reported twice at one time keeps the later report (a logger's later fix), counted, though
// the points before it were spilled: a at 3 s stands at (50, 0), not (3, 0), and b's repeat is the same place.
TEST(ReportedInputs, RepeatedReportsKeepTheLastAndAreCounted) {
  const std::string rows = "time,id,x,y\n0,a,0,0\n1,a,1,0\n2,a,2,0\n3,a,3,0\n3,a,50,0\n0,b,60,0\n0,b,60,0\n3,b,60,0\n";
  std::string traces[2];
  for (size_t spilled = 0; spilled < 2; ++spilled) {
    MemoryWorkspace space;
    if (spilled) space.spillAfter(2);
    space.write("log.csv", rows);
    const ToolRun run = space.runFlags({"convert", "log.csv"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_NE(run.console.find("log.csv: 2 repeated reports, 1 at another place: the last of each kept"), std::string::npos) << run.console;
    traces[spilled] = space.read("log output/log_out.txt");
  }
  EXPECT_NE(traces[0].find("\n0 3 50 0\n"), std::string::npos) << traces[0];
  EXPECT_EQ(traces[0], traces[1]);
}
