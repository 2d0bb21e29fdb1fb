// Inputs that report positions at times: tables, The ONE, BonnMotion and SUMO FCD, with nodes
// that come and go, worked out by hand.
#include <gtest/gtest.h>

#include <zlib.h>

#include "core/csv.h"
#include "memory_workspace.h"

using namespace testing_support;

namespace {

// Node a walks east 10 m/s from (0, 0) from 0 to 2 s; b comes at 1 s at (100, 0) and walks north
// to (100, 50) by 3 s; c is there at 0 s only. Range 150: a-b linked at 1 and 2 s (90 m, 83.8 m);
// a has gone at 3 s, so the link ends with a's leaving: censored, no break.
const char* kTable =
    "time,id,x,y\n0,a,0,0\n1,a,10,0\n2,a,20,0\n1,b,100,0\n3,b,100,50\n0,c,500,500\n";

std::string gzipped(const std::string& text) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

CsvTable table(MemoryWorkspace& space, const std::string& path) { return parseCsv(space.read(path)); }

// The column of a table as one text per row, for comparing tables row by row.
std::vector<std::string> column(const CsvTable& t, const std::string& name) {
  std::vector<std::string> values;
  for (size_t c = 0; c < t.columns.size(); ++c) {
    if (t.columns[c] != name) continue;
    for (const auto& row : t.rows) values.push_back(row[c]);
  }
  return values;
}

}  // namespace

TEST(ReportedInputs, ATableGivesEachNodeItsPresence) {
  MemoryWorkspace space;
  space.write("run.csv", kTable);
  ASSERT_EQ(space.runFlags({"analyse", "run.csv", "--range", "150"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(space.read("run output/run_out.txt"),
            "run.csv\n3 1 150 500 500 0\ntiming exact 0 0\n"
            "0 0 0 0\n0 1 10 0\n0 2 20 0\n0 3 - -\nNode 0 has reached its destination.\n\n"
            "1 0 - -\n1 1 100 0\n1 2 100 25\n1 3 100 50\nNode 1 has reached its destination.\n\n"
            "2 0 500 500\n2 1 - -\n2 2 - -\n2 3 - -\nNode 2 has reached its destination.\n\n#\n3");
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

  // --fcd-output.geo: longitude and latitude, 0.001 degree of latitude is 111.19 m.
  MemoryWorkspace geo;
  geo.write("geo.xml", "<?xml version=\"1.0\"?>\n<!-- <fcd-output.geo value=\"true\"/> -->\n<fcd-export>\n"
                       "  <timestep time=\"0\"><vehicle id=\"a\" x=\"7.000\" y=\"50.000\"/>"
                       "<vehicle id=\"b\" x=\"7.000\" y=\"50.001\"/></timestep>\n</fcd-export>\n");
  ASSERT_EQ(geo.runFlags({"convert", "geo.xml"}).exitStatus, 0) << geo.read("out.put");
  const std::string projected = geo.read("geo output/geo_out.txt");
  const size_t at = projected.find("\n1 0 0 ");
  ASSERT_NE(at, std::string::npos) << projected;
  EXPECT_NEAR(std::stod(projected.substr(at + 7)), 6371008.8 * 0.001 * 3.14159265358979 / 180, 1e-6);
}

TEST(ReportedInputs, BadInputIsNamedWithItsLineAndWritesNoTrace) {
  const struct {
    const char* file;
    std::string text;
    const char* message;
  } cases[] = {
      {"r.csv", "time,id,x,y\n0,a,0,0\n1,a,x1,0\n", "r.csv: line 3: \"x1\" in column x is not a number"},
      {"r.csv", "time,node,x,y\n0,a,0,0\n", "r.csv: line 1: no column \"id\" (the header needs time, id, x and y)"},
      {"r.csv", "time,id,x,y\n0,a,0,0\n0,a,1,1\n", "r.csv: line 3: a second row for node a at time 0"},
      {"r.csv", "time,id,x,y\n5,a,0,0\n4,a,1,1\n", "r.csv: line 3: the time of node a goes back from 5 to 4"},
      {"r.csv", "time,id,x,y\n", "r.csv: no node"},
      {"r.csv.gz", "time,id,x,y\n0,a,0,0\n", "r.csv.gz: not gzip, or cut short"},
      {"r.xml", "<fcd-export>\n<timestep time=\"0\">\n<vehicle id=\"a\" x=\"1\"", "r.xml: line 3: not well-formed XML"},
      {"r.txt", "0 10 0 100 0\n0 1 0 0\n", ""},  // five numbers: an ns-2 script without a node
      {"r.txt", "0 10 0 100 0 100\n0 1 0 0 9\n", "r.txt: line 2: 5 fields where a line has 4 (time id x y)"},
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
  EXPECT_NE(bonn.runFlags({"convert", "b.movements.gz"}).errors.find("b.params: nn=3 but the movements have 1 lines"),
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
  EXPECT_NE(trace.find("\n1 0 - -\n1 1 100 0\n1 2 100 10\n1 3 - -\n1 4 - -\n1 5 - -\nNode 1"), std::string::npos) << trace;
  EXPECT_EQ(column(table(space, "sumo output/samples.csv"), "nodes"), (std::vector<std::string>{"1", "2", "2", "1", "1", "1"}));
}
