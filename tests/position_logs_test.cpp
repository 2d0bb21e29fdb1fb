// Recorded position logs: what happens between two reports (--between), a silence longer than
// --max-gap, and a data set's own units (--scale), on tables worked out by hand.
#include <gtest/gtest.h>

#include <array>

#include "core/csv.h"
#include "core/number_text.h"
#include "memory_workspace.h"

using namespace testing_support;

namespace {

// The value of column at second in the samples table of the run of rows with flags.
std::string valueAt(const std::string& rows, std::vector<std::string> flags, const std::string& second, const std::string& column) {
  MemoryWorkspace space;
  space.write("log.csv", "time,id,x,y\n" + rows);
  flags.insert(flags.begin(), {"analyse", "log.csv", "--range", "30"});
  const ToolRun run = space.runFlags(flags, nullptr, 1);
  if (run.exitStatus != 0) return "failed: " + run.errors;
  const CsvTable table = parseCsv(space.read("log output/samples.csv"));
  const auto at = std::find(table.columns.begin(), table.columns.end(), column) - table.columns.begin();
  for (const auto& row : table.rows) {
    if (row[1] == second) return row[static_cast<size_t>(at)];
  }
  return "no sample at " + second;
}

}  // namespace

TEST(PositionLogs, BetweenReportsGapsAndUnits) {
  // a goes from (0, 0) to (100, 0) in 10 s; b stands at (60, 0). At 5 s a moving straight is 10 m
  // from b, a held at its report 60 m.
  const std::string walk = "0,a,0,0\n10,a,100,0\n0,b,60,0\n10,b,60,0\n";
  // a reported at 0 and 1 s, then not until 9 s: with --max-gap 5 it is absent at 5 s; b,
  // reported every 4 s or less, stays.
  const std::string silent = "0,a,50,0\n1,a,50,0\n9,a,50,0\n10,a,50,0\n0,b,60,0\n4,b,60,0\n8,b,60,0\n10,b,60,0\n";
  // Two nodes 60 units apart: at 0.5 m a unit, 30 m, linked at 30 m.
  const std::string apart = "0,a,0,0\n10,a,0,0\n0,b,60,0\n10,b,60,0\n";
  const struct {
    const char* what;
    const std::string& rows;
    std::vector<std::string> flags;
    const char* column;
    const char* value;
  } cases[] = {
      {"linear", walk, {}, "links", "1"},
      {"hold", walk, {"--between", "hold"}, "links", "0"},
      {"no gap limit", silent, {}, "nodes", "2"},
      {"a gap beyond --max-gap", silent, {"--max-gap", "5"}, "nodes", "1"},
      {"a gap beyond --max-gap has no link", silent, {"--max-gap", "5"}, "links", "0"},
      {"metres as given", apart, {}, "links", "0"},
      {"--scale 0.5", apart, {"--scale", "0.5"}, "avg_path_metres_connected", "30"},
  };
  for (const auto& c : cases) EXPECT_EQ(valueAt(c.rows, c.flags, "5", c.column), c.value) << c.what;
}

TEST(PositionLogs, LatitudeAndLongitudeAreProjectedAndCheckedByLine) {
  // Two points on the central meridian of UTM zone 30, 250.5 m apart along it on the ellipsoid
  // (the meridian's radius of curvature at 40 degrees is 6,361,809 m): 250.4 m in the projection.
  const std::string pair = "time,id,lat,lon\n0,a,40,-3\n0,b,40.002256063,-3\n1,a,40,-3\n1,b,40.002256063,-3\n";
  for (const auto& [range, links] : std::vector<std::pair<std::string, std::string>>{{"250", "0"}, {"251", "1"}}) {
    MemoryWorkspace space;
    space.write("gps.csv", pair);
    const ToolRun run = space.runFlags({"analyse", "gps.csv", "--range", range}, nullptr, 1);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const CsvTable samples = parseCsv(space.read("gps output/samples.csv"));
    EXPECT_EQ(samples.rows.front()[3], links) << range;  // the links column
    EXPECT_NE(space.read("out.put").find("projected to UTM zone 30N"), std::string::npos);
  }
  // The ONE's file of the same degrees as x and y, with --geo.
  MemoryWorkspace one;
  one.write("gps.txt", "0 1 -4 -2 39 41\n0 a -3 40\n0 b -3 40.002256063\n1 a -3 40\n1 b -3 40.002256063\n");
  ASSERT_EQ(one.runFlags({"analyse", "gps.txt", "--geo", "--range", "251"}, nullptr, 1).exitStatus, 0);
  EXPECT_EQ(parseCsv(one.read("gps output/samples.csv")).rows.front()[3], "1");
  MemoryWorkspace bad;
  bad.write("gps.csv", "time,id,latitude,longitude\n0,a,40,-3\n1,a,95,-3\n");
  const ToolRun refused = bad.runFlags({"convert", "gps.csv"}, nullptr, 1);
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.errors.find("gps.csv: line 3: longitude -3, latitude 95 is no place on Earth"), std::string::npos) << refused.errors;
  // Degrees given as x and y are read as metres, and said to look like degrees.
  MemoryWorkspace plain;
  plain.write("xy.csv", "time,id,x,y\n0,a,-3,40\n1,a,-3,40.1\n");
  const ToolRun metres = plain.runFlags({"convert", "xy.csv"}, nullptr, 1);
  EXPECT_NE(metres.console.find("read as metres; if they are longitude and latitude, give --geo"), std::string::npos) << metres.console;
}

TEST(PositionLogs, ClockTimesWithAndWithoutOffsetsAreTheSameSeconds) {
  MemoryWorkspace space;
  space.write("clock.csv",
              "time,id,x,y\n2008-10-23T02:53:04Z,a,0,0\n2008-10-23 04:53:14+02:00,a,100,0\n2008-10-23 02:53:04,b,50,500\n"
              "2008-10-22T21:53:14-05:00,b,50,500\n");
  const ToolRun run = space.runFlags({"convert", "clock.csv", "--time-origin", "first"}, nullptr, 1);
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::string trace = space.read("clock output/clock_out.txt");
  // Both nodes from the same first instant to 10 s later: a at 100 m by then.
  EXPECT_NE(trace.find("\n0 10 100 0\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("\n1 10 50 500\n"), std::string::npos) << trace;
  // Milliseconds: a at 100 m 10,000 ms after its first report.
  MemoryWorkspace ms;
  ms.write("ms.csv", "time,id,x,y\n0,a,0,0\n10000,a,100,0\n");
  ASSERT_EQ(ms.runFlags({"convert", "ms.csv", "--time-unit", "ms"}, nullptr, 1).exitStatus, 0);
  EXPECT_NE(ms.read("ms output/ms_out.txt").find("\n0 10 100 0\n"), std::string::npos) << ms.read("ms output/ms_out.txt");
  MemoryWorkspace mixed;
  mixed.write("clock.csv", "time,id,x,y\n2008-10-23T02:53:04Z,a,0,0\n12,a,100,0\n");
  const ToolRun refused = mixed.runFlags({"convert", "clock.csv"}, nullptr, 1);
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.errors.find("line 3: \"12\" in column time is a number where the rows before hold date-times"), std::string::npos)
      << refused.errors;
}

TEST(PositionLogs, FlagRunsTakeRangesWithDecimals) {
  const std::string near = "time,id,x,y\n0,a,0,0\n1,a,0,0\n0,b,1.4,0\n1,b,1.4,0\n";
  MemoryWorkspace space;
  space.write("near.csv", near);
  ASSERT_EQ(space.runFlags({"convert", "near.csv", "--range", "1.5,1.3", "--analyse"}, nullptr, 1).exitStatus, 0);
  const CsvTable samples = parseCsv(space.read("near output/samples.csv"));
  ASSERT_EQ(samples.rows.size(), 4u);  // two samples at each range
  EXPECT_EQ(samples.rows[0][0] + " " + samples.rows[0][3], "1.5 1");
  EXPECT_EQ(samples.rows[1][0] + " " + samples.rows[1][3], "1.3 0");  // each sample's rows, range by range
  // The trace states the range as given: analysed again without --range, it links at 1.5 m.
  EXPECT_NE(space.read("near output/near_out.txt").find("\n2 1 1.5 "), std::string::npos);
  space.remove("near output/samples.csv");
  ASSERT_EQ(space.runFlags({"analyse", "near output/near_out.txt"}, nullptr, 1).exitStatus, 0);
  EXPECT_EQ(parseCsv(space.read("near output/samples.csv")).rows[0][0], "1.5");
  ASSERT_EQ(space.runFlags({"static", "near.csv", "--range", "1.5"}, nullptr, 1).exitStatus, 0);
  const CsvTable placement = parseCsv(space.read("near output/static.csv"));
  EXPECT_EQ(placement.rows[0][0] + " " + placement.rows[0][2], "1.5 1");
}

// The same reports as a table, The ONE's movement and SUMO FCD: the same nodes and links at every
// sample under the same rule between reports.
TEST(PositionLogs, TheSameReportsInEveryKindGiveTheSameLinks) {
  // a walks from (0, 0) to (100, 0), reported at 0, 5 and 10 s; b stands at (60, 0).
  const std::vector<std::array<double, 3>> a = {{0, 0, 0}, {5, 50, 0}, {10, 100, 0}}, b = {{0, 60, 0}, {5, 60, 0}, {10, 60, 0}};
  std::string table = "time,id,x,y\n", one = "0 10 0 100 0 100\n",
              fcd = "<fcd-export>\n";
  for (size_t k = 0; k < a.size(); ++k) {
    const auto line = [&](const char* id, const std::array<double, 3>& p) {
      table += formatNumber(p[0]) + "," + id + "," + formatNumber(p[1]) + "," + formatNumber(p[2]) + "\n";
      one += formatNumber(p[0]) + " " + id + " " + formatNumber(p[1]) + " " + formatNumber(p[2]) + "\n";
      fcd += std::string("<vehicle id=\"") + id + "\" x=\"" + formatNumber(p[1]) + "\" y=\"" + formatNumber(p[2]) + "\"/>\n";
    };
    fcd += "<timestep time=\"" + formatNumber(a[k][0]) + "\">\n";
    line("a", a[k]);
    line("b", b[k]);
    fcd += "</timestep>\n";
  }
  fcd += "</fcd-export>\n";
  for (const char* between : {"linear", "hold"}) {
    std::vector<std::string> links;
    for (const auto& [file, text] : std::vector<std::pair<std::string, std::string>>{{"m.csv", table}, {"m.txt", one}, {"m.xml", fcd}}) {
      MemoryWorkspace space;
      space.write(file, text);
      const ToolRun run = space.runFlags({"analyse", file, "--range", "30", "--between", between}, nullptr, 1);
      ASSERT_EQ(run.exitStatus, 0) << file << ": " << run.errors;
      std::string column;
      for (const auto& row : parseCsv(space.read("m output/samples.csv")).rows) column += row[2] + ":" + row[3] + " ";
      links.push_back(column);
    }
    EXPECT_EQ(links[0], links[1]) << between << " (table against The ONE)";
    EXPECT_EQ(links[0], links[2]) << between << " (table against FCD)";
    // a is within 30 m of b from 30 to 90 m: moving straight from 3 s to 9 s, held at 5 s only.
    EXPECT_EQ(links[0], std::string(between) == std::string("linear") ? "2:0 2:0 2:0 2:1 2:1 2:1 2:1 2:1 2:1 2:1 2:0 " : "2:0 2:0 2:0 2:0 2:0 2:1 2:1 2:1 2:1 2:1 2:0 ")
        << between;
  }
}
