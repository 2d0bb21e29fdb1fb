// The radio beyond one disk through the flag runs: ranges by type, stations, heights, an equipped
// share and shadowing, what the tables and the run log say of them, and the mistakes refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "memory_workspace.h"
#include "topology/radio.h"

using namespace testing_support;

namespace {

// A bus and a car 300 m apart all along; the car climbs 100 m from 0 to 10 s.
const char* kRoad = "time,id,x,y,type,z\n0,bus1,0,0,bus,0\n10,bus1,0,0,bus,0\n0,car1,300,0,car,0\n10,car1,300,0,car,100\n";
// Two stations 200 m apart, far from the road.
const char* kStations = "id,x,y,type\nrsu1,0,1000,rsu\nrsu2,200,1000,rsu\n";

CsvTable tableOf(MemoryWorkspace& space, const std::string& path) { return parseCsv(space.read(path)); }

}  // namespace

TEST(RadioRuns, TypedRangesStationsAndHeightsLinkAsWorkedByHand) {
  const struct {
    std::vector<std::string> flags;
    std::vector<std::string> links;  // at 0, 5 and 10 s
  } cases[] = {
      // The car reaches 250 m: no link with the bus 300 m away.
      {{"--range-by-type", "bus=400"}, {"0", "0", "0"}},
      // The car reaches 300 m: linked (the bus reaches 400).
      {{"--range-by-type", "bus=400", "--range", "300"}, {"1", "1", "1"}},
      // In space the car is sqrt(300² + 50²) = 304 m away at 5 s and 316 m at 10 s.
      {{"--range-by-type", "bus=400", "--range", "300", "--3d"}, {"1", "0", "0"}},
      // The stations, 200 m apart, are linked at 250 m; the road is not.
      {{"--stations", "st.csv"}, {"1", "1", "1"}},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    space.write("r.csv", kRoad);
    space.write("st.csv", kStations);
    std::vector<std::string> arguments{"analyse", "r.csv", "--interval", "5"};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    const ToolRun run = space.runFlags(arguments);
    ASSERT_EQ(run.exitStatus, 0) << run.errors << space.read("out.put");
    EXPECT_EQ(column(tableOf(space, "r output/samples.csv"), "links"), c.links) << arguments.back();
  }
}

TEST(RadioRuns, TablesAndTheRunLogSayWhatRadioTheyDescribe) {
  MemoryWorkspace space;
  space.write("r.csv", kRoad);
  space.write("st.csv", kStations);
  ASSERT_EQ(space.runFlags({"analyse", "r.csv", "--range-by-type", "bus=400,rsu=600", "--stations", "st.csv", "--3d"}).exitStatus, 0)
      << space.read("out.put");
  const CsvTable nodes = tableOf(space, "r output/nodes.csv");
  EXPECT_EQ(column(nodes, "id"), (std::vector<std::string>{"bus1", "car1", "rsu1", "rsu2"}));
  EXPECT_EQ(column(nodes, "type"), (std::vector<std::string>{"bus", "car", "rsu", "rsu"}));
  const CsvTable scenario = tableOf(space, "r output/scenario.csv");
  EXPECT_EQ(column(scenario, "range_by_type"), (std::vector<std::string>{"bus=400;rsu=600"}));
  EXPECT_EQ(column(scenario, "stations"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(column(scenario, "distance"), (std::vector<std::string>{"3d"}));
  EXPECT_EQ(column(scenario, "equipped"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(column(scenario, "shadowing_db"), (std::vector<std::string>{"0"}));
  EXPECT_NE(space.read("out.put").find("Radio: ranges by type bus=400 m, rsu=600 m; 2 stations from st.csv; distances in space"),
            std::string::npos);
  // The trace says it holds heights, and an analysis of it in space reads them.
  EXPECT_NE(space.read("r output/r_out.txt").find("timing exact 0 0 heights\n0 0 0 0 0\n"), std::string::npos);
  ASSERT_EQ(space.runFlags({"analyse", "r output/r_out.txt", "--range", "300", "--3d", "--output", "again"}).exitStatus, 0);
  // Each second from 1 s on the car is 10 m higher, so more than 300 m from the bus.
  std::vector<std::string> linked(11, "0");
  linked[0] = "1";
  EXPECT_EQ(column(tableOf(space, "again/r output/samples.csv"), "links"), linked);
  // Without a radio option: no type column, and the radio columns state the disk.
  MemoryWorkspace plain;
  plain.write("r.csv", kRoad);
  ASSERT_EQ(plain.runFlags({"analyse", "r.csv"}).exitStatus, 0);
  EXPECT_EQ(tableOf(plain, "r output/nodes.csv").columns.size(), 7u);
  const CsvTable disk = tableOf(plain, "r output/scenario.csv");
  EXPECT_EQ(std::vector<std::string>(disk.rows.front().end() - 7, disk.rows.front().end()),
            (std::vector<std::string>{"", "1", "0", "2d", "0", "", ""}));
  EXPECT_EQ(plain.read("r output/r_out.txt").find("heights"), std::string::npos);
}

TEST(RadioRuns, MistakesAreNamedAndNothingIsWritten) {
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } cases[] = {
      {{"analyse", "r.csv", "--range-by-type", "buss=400"}, "r.csv: --range-by-type: no node of type \"buss\" (its types: bus, car)"},
      {{"analyse", "r.csv", "--range-by-type", "bus400"}, "--range-by-type: \"bus400\" is not TYPE=METRES"},
      {{"analyse", "r.csv", "--equipped", "0"}, "--equipped: 0 is not a share above 0 and up to 1"},
      {{"analyse", "r.csv", "--equipped", "1.5"}, "--equipped: 1.5 is not a share above 0 and up to 1"},
      {{"analyse", "r.csv", "--stations", "bad.csv"}, "--stations: bad.csv: line 3: \"north\" in column y is not a number"},
      {{"analyse", "p.csv", "--3d"}, "p.csv: --3d: the input gives no heights"},
      {{"analyse", "r.csv", "--shadowing", "-1"}, "--shadowing: -1 is not a deviation in dB from 0 up to 100"},
      {{"analyse", "r.csv", "--shadowing", "6", "--path-loss-exponent", "0"}, "--path-loss-exponent: 0 is not an exponent above 0"},
      {{"analyse", "r.csv", "--path-loss-exponent", "4"}, "--path-loss-exponent applies to --shadowing: give it too"},
      {{"convert", "r.csv", "--equipped", "0.5"}, "--equipped applies to the analysis: give --analyse too"},
      {{"static", "r.csv", "--seed", "4"}, "--seed seeds what --sources, --equipped and --shadowing draw; give one of them too"},
      {{"analyse", "r.csv", "--shadowing", "0", "--seed", "4"}, "--seed seeds what --sources, --equipped and --shadowing draw; give one of them too"},
      {{"analyse", "r.csv", "--shadowing", "8", "--path-loss-exponent", "1e-300"},
       "--path-loss-exponent: 1e-300 with --shadowing 8 dB would draw pairs at any distance (up to inf ranges): give a larger exponent"},
      {{"analyse", "r.csv", "--stations", "clash.csv"}, "--stations: station car1 has the id of a node"},
      {{"analyse", "r.csv", "--stations", "far.csv"}, "--stations: far.csv: line 2: \"1e300\" in column x is more than 1000000000 m from 0"},
      {{"analyse", "r.csv", "--stations", "reach.csv"}, "--stations: reach.csv: line 3: \"2e6\" in column range is more than 1000000 m from 0"},
      {{"convert", "r.csv", "--analyse", "--stations", "clash.csv"}, "--stations: station car1 has the id of a node"},
      {{"static", "r.csv", "--stations", "clash.csv"}, "--stations: station car1 has the id of a node"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    space.write("r.csv", kRoad);
    space.write("p.csv", "time,id,x,y\n0,a,0,0\n");
    space.write("bad.csv", "id,x,y\nrsu1,0,0\nrsu2,5,north\n");
    space.write("clash.csv", "id,x,y\nrsu1,0,0\ncar1,5,5\n");
    space.write("far.csv", "id,x,y\nrsu1,1e300,0\n");
    space.write("reach.csv", "id,x,y,range\nrsu1,0,0,\nrsu2,5,5,2e6\n");
    const ToolRun run = space.runFlags(c.arguments);
    EXPECT_EQ(run.exitStatus, 1) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_FALSE(space.exists("r output")) << c.said;
    EXPECT_FALSE(space.exists("p output")) << c.said;
  }
}

// 10,000 nodes at 0.3: the share equipped is within 2 points of it, the same on 1 and 2 threads
// and in the static analysis of the same placement.
TEST(RadioRuns, AnEquippedShareIsDrawnPerNodeIdAlone) {
  std::string table = "time,id,x,y\n";
  for (int k = 0; k < 10000; ++k) {
    const std::string id = "v" + std::to_string(k);
    const std::string x = std::to_string(100 * (k % 100)), y = std::to_string(100 * (k / 100));
    table += "0," + id + "," + x + "," + y + "\n10," + id + "," + x + "," + y + "\n";
  }
  std::vector<std::string> counts[2];
  for (unsigned threads : {1u, 2u}) {
    MemoryWorkspace space;
    space.write("grid.csv", table);
    ASSERT_EQ(space.runFlags({"analyse", "grid.csv", "--interval", "10", "--range", "50", "--equipped", "0.3", "--seed", "9"}, nullptr,
                             threads)
                  .exitStatus,
              0)
        << space.read("out.put");
    counts[threads - 1] = column(tableOf(space, "grid output/samples.csv"), "nodes");
    ASSERT_EQ(space.runFlags({"static", "grid.csv", "--range", "50", "--equipped", "0.3", "--seed", "9"}).exitStatus, 0);
    EXPECT_EQ(column(tableOf(space, "grid output/static.csv"), "nodes"), std::vector<std::string>{counts[threads - 1].front()});
  }
  EXPECT_EQ(counts[0], counts[1]);
  ASSERT_EQ(counts[0].size(), 2u);
  EXPECT_EQ(counts[0][0], counts[0][1]);  // the same nodes at every sample
  const int equipped = std::stoi(counts[0][0]);
  EXPECT_GE(equipped, 2800);
  EXPECT_LE(equipped, 3200);
}

// Shadowing of 0 dB is the disk bit for bit; of 8 dB it flickers: a link of a pair at a fixed
// distance beyond the range comes and goes with the samples.
TEST(RadioRuns, ShadowingFlickersAndZeroDecibelsIsTheDisk) {
  std::string table = "time,id,x,y\n";
  for (int k = 0; k < 40; ++k) {
    const std::string id = "n" + std::to_string(k);
    const std::string x = std::to_string(30 * (k % 8)), y = std::to_string(30 * (k / 8));
    table += "0," + id + "," + x + "," + y + "\n100," + id + "," + x + "," + y + "\n";
  }
  MemoryWorkspace disk, zero, shadowed;
  for (MemoryWorkspace* space : {&disk, &zero, &shadowed}) space->write("g.csv", table);
  ASSERT_EQ(disk.runFlags({"analyse", "g.csv", "--range", "45"}).exitStatus, 0);
  ASSERT_EQ(zero.runFlags({"analyse", "g.csv", "--range", "45", "--shadowing", "0"}).exitStatus, 0);
  ASSERT_EQ(shadowed.runFlags({"analyse", "g.csv", "--range", "45", "--shadowing", "8", "--seed", "3"}).exitStatus, 0);
  EXPECT_EQ(zero.read("g output/samples.csv"), disk.read("g output/samples.csv"));
  EXPECT_EQ(zero.read("g output/links.csv"), disk.read("g output/links.csv"));
  const std::vector<std::string> still = column(tableOf(disk, "g output/samples.csv"), "links");
  const std::vector<std::string> flicker = column(tableOf(shadowed, "g output/samples.csv"), "links");
  EXPECT_EQ(std::set<std::string>(still.begin(), still.end()).size(), 1u);  // nobody moves
  EXPECT_GT(std::set<std::string>(flicker.begin(), flicker.end()).size(), 1u);
  EXPECT_NE(shadowed.read("out.put").find("log-normal shadowing 8 dB, path loss exponent 3"), std::string::npos);
}
