// Figures of whole scenarios worked out by hand: inter-contact times and the published framework's
// definitions beside the tool's own.
#include <gtest/gtest.h>

#include "core/csv.h"
#include "memory_workspace.h"

using namespace testing_support;

namespace {

// The one value of a scenario.csv column at the first range.
std::string scenarioFigure(MemoryWorkspace& space, const std::string& folder, const std::string& name) {
  const CsvTable table = parseCsv(space.read(folder + "scenario.csv"));
  for (size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c] == name) return table.rows.at(0)[c];
  }
  return "no column " + name;
}

}  // namespace

TEST(Metrics, APairThatMeetsTwiceHasOneIntercontactTime) {
  // Node 1 leaves node 0 at 100 m/s from 1 s and comes back from 4 s: within 150 m at 0, 1 and 7 s.
  MemoryWorkspace space;
  space.write("back.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100\n$node_(1) set Y_ 0\n"
                          "$ns_ at 1 \"$node_(1) setdest 400 0 100\"\n$ns_ at 4 \"$node_(1) setdest 100 0 100\"\n");
  ASSERT_EQ(space.runFlags({"convert", "back.txt", "--analyse", "--range", "150"}).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(space.read("back output/links.csv"),
            "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n150,0,1,0,1,0,2,2,1\n150,0,1,0,1,7,,1,1\n");
  EXPECT_EQ(space.read("back output/intercontacts.csv"),
            "range,i,j,id_i,id_j,from_second,to_second,gap\n150,0,1,0,1,2,7,5\n");
  EXPECT_EQ(scenarioFigure(space, "back output/", "mean_intercontact"), "5");
  EXPECT_EQ(scenarioFigure(space, "back output/", "median_intercontact"), "5");
}
