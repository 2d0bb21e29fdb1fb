// What a careless or hostile input does to the newest surface: ids that need quoting, gzip that
// is valid but large, coordinates beyond a number's reach, and the smaller refusals, each with
// the words a user reads.
#include <gtest/gtest.h>

#include <sstream>

#include "core/csv.h"
#include "memory_workspace.h"
#include "platform/compressed.h"

using namespace testing_support;

TEST(Hardening, IdsWithCommasAndQuotesAreQuotedInEveryTable) {
  // pandas quotes an id holding a comma or a quote; the tool reads it and writes it back so.
  MemoryWorkspace space;
  space.write("in.csv", "time,id,x,y\n0,\"bus, 12\",0,0\n1,\"bus, 12\",0,0\n0,\"car \"\"7\"\"\",100,0\n1,\"car \"\"7\"\"\",100,0\n");
  ASSERT_EQ(space.runFlags({"analyse", "in.csv"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(space.read("in output/links.csv"),
            "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n250,0,1,\"bus, 12\",\"car \"\"7\"\"\",0,,2,1\n");
  const CsvTable nodes = parseCsv(space.read("in output/nodes.csv"));
  ASSERT_EQ(nodes.rows.size(), 2u);
  for (const auto& row : nodes.rows) EXPECT_EQ(row.size(), nodes.columns.size());
  EXPECT_EQ(nodes.rows[0][2], "bus, 12");
  EXPECT_EQ(nodes.rows[1][2], "car \"7\"");
  // A line break in an id (an FCD attribute may hold one) keeps node_ids.txt one id per line.
  space.write("v.xml", "<fcd-export><timestep time=\"0\"><vehicle id=\"a&#10;b\" x=\"0\" y=\"0\"/></timestep></fcd-export>\n");
  ASSERT_EQ(space.runFlags({"analyse", "v.xml"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(space.read("v output/node_ids.txt"), "a?b\n");
}

TEST(Hardening, GzipIsReadAsItIsInflated) {
  // 3 MB of rows that inflate from a few kilobytes, read whole; a member cut short is named.
  std::ostringstream rows;
  rows << "time,id,x,y\n";
  for (int t = 0; t < 100000; ++t) rows << t << ",a," << t % 7 << ",0\n";
  const std::string packed = platform::gzip(rows.str());
  MemoryWorkspace space;
  space.write("big.csv.gz", packed);
  ASSERT_EQ(space.runFlags({"convert", "big.csv.gz", "--interval", "1000"}).exitStatus, 0) << space.read("out.put");
  EXPECT_NE(space.read("big output/big_out.txt").find("\n0 99000 6 0\n"), std::string::npos);
  space.write("cut.csv.gz", packed.substr(0, packed.size() / 2));
  const ToolRun cut = space.runFlags({"convert", "cut.csv.gz"});
  EXPECT_EQ(cut.exitStatus, 1);
  EXPECT_NE(cut.errors.find("cut.csv.gz: not gzip, or cut short"), std::string::npos) << cut.errors;
  // Two members read as one text, as gzip concatenated does.
  space.write("two.csv.gz", platform::gzip("time,id,x,y\n0,a,0,0\n") + platform::gzip("1,a,5,0\n"));
  ASSERT_EQ(space.runFlags({"convert", "two.csv.gz"}).exitStatus, 0) << space.read("out.put");
  EXPECT_NE(space.read("two output/two_out.txt").find("\n0 1 5 0\n"), std::string::npos);
}

TEST(Hardening, SmallerMistakesAreNamed) {
  const struct {
    std::vector<std::string> arguments;
    int status;
    const char* said;  // on standard error, or (with status 0) on standard output
  } cases[] = {
      // Coordinates whose span no number holds, in a table and in The ONE's header.
      {{"analyse", "huge.csv"}, 1, "huge.csv: line 3: the positions span more metres than a number holds"},
      {{"analyse", "box.txt"}, 1, "box.txt: line 1: the header's box spans more than a number holds"},
      // Flag values in the digits a user writes, and their ranges in the refusal.
      {{"analyse", "s.csv", "--sources", "1e9"}, 0, ""},
      {{"analyse", "s.csv", "--sources", "2e9"}, 1, "--sources: 2e9 is not a whole number of sources from 1 to 1000000000"},
      {{"analyse", "s.csv", "--sources", "2", "--seed", "1e18"}, 0, ""},
      {{"analyse", "s.csv", "--seed", "3"}, 1, "--seed seeds what --sources, --equipped and --shadowing draw; give one of them too"},
      // A snapshot at a time without a sample takes the nearest one, and says so.
      {{"analyse", "snap output/snap_out.txt", "--snapshot", "1"}, 0,
       "snap output/snap_out.txt: no sample at --snapshot 1; the snapshot shows the nearest sample, graphViz_0.9.dot"},
      {{"analyse", "snap output/snap_out.txt", "--snapshot", "50"}, 0, "the snapshot shows the nearest sample, graphViz_3.dot"},
      // A stated duration too long names its seconds as written.
      {{"convert", "long.txt"}, 1, "long.txt: 1000001 s in steps of 1 s is more than a million samples"},
      // A CSV with a byte-order mark (Excel's "CSV UTF-8") has its time column.
      {{"analyse", "bom.csv"}, 0, ""},
  };
  MemoryWorkspace space;
  space.write("huge.csv", "time,id,x,y\n0,a,1e308,0\n1,a,-1e308,0\n");
  space.write("box.txt", "0 10 -1e308 1e308 0 1\n0 a 0 0\n");
  space.write("s.csv", "time,id,x,y\n0,a,0,0\n3,a,30,0\n0,b,50,0\n3,b,50,0\n");
  space.write("long.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n");
  space.write("long.ns_params", "set val(duration) 1000001\n");
  space.write("bom.csv", "\xEF\xBB\xBFtime,id,x,y\n0,a,0,0\n");
  space.write("snap.csv", space.read("s.csv"));
  ASSERT_EQ(space.runFlags({"analyse", "snap.csv", "--interval", "0.3"}).exitStatus, 0);
  for (const auto& c : cases) {
    const ToolRun run = space.runFlags(c.arguments);
    EXPECT_EQ(run.exitStatus, c.status) << c.arguments[1] << c.said << run.errors;
    EXPECT_NE((c.status == 0 ? run.console : run.errors).find(c.said), std::string::npos) << c.arguments[1] << run.errors << run.console;
  }
  EXPECT_FALSE(space.exists("huge output/huge_out.txt"));
  EXPECT_TRUE(space.exists("snap output/graphViz_3.dot"));
  // A trace whose header states no interval an analysis can step by is named for it.
  for (const char* interval : {"0", "-0.5", "nan"}) {
    space.write("t output/t_out.txt", std::string("t.csv\n1 ") + interval + " 250 10 10 0\ntiming exact 0 0\n0 0 1 1\nNode 0 has reached its destination.\n\n#\n1");
    const ToolRun run = space.runFlags({"analyse", "t output/t_out.txt"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.errors.find("Invalid refresh interval"), std::string::npos) << interval << run.errors;
  }
}
