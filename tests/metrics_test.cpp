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

TEST(Metrics, TheFrameworksFiguresLeaveOutZeroTermsAndCountCensoredFormations) {
  MemoryWorkspace space;
  // The pair that meets twice (above): node 0 stands, node 1 stands at 1 s, then walks 100 m/s
  // away for 3 s and back for 3 s.
  space.write("back.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100\n$node_(1) set Y_ 0\n"
                          "$ns_ at 1 \"$node_(1) setdest 400 0 100\"\n$ns_ at 4 \"$node_(1) setdest 100 0 100\"\n");
  ASSERT_EQ(space.runFlags({"convert", "back.txt", "--analyse", "--range", "150"}).exitStatus, 0) << space.read("out.put");
  const struct {
    const char* column;
    const char* value;
  } back[] = {
      // |v1 - v0| at 1 to 7 s: 0, then six times 100: ours over all 7, the framework's over the six.
      {"relative_speed", "85.71428571428571"},
      {"framework_relative_speed", "100"},
      // Node 1's non-zero velocities, three east and three west: 6 pairs alike, 9 opposite, -3/15.
      {"framework_temporal_dependence", "-0.2"},
      // Every pair within 300 m has the standing node: only zero terms.
      {"spatial_dependence", "0"},
      {"framework_spatial_dependence", ""},
      // Linked 2 s from the first sample (censored) and 1 s at the end (censored): 3 s over 2 formations.
      {"mean_link_duration", ""},
      {"framework_link_duration", "1.5"},
      // A path at 0, 1 and 7 s of the 8 samples.
      {"path_availability", "0.375"},
  };
  for (const auto& c : back) EXPECT_EQ(scenarioFigure(space, "back output/", c.column), c.value) << c.column;

  // A and C walk east side by side, B north across them; all linked within 150 m throughout.
  space.write("cross.txt", "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 30\n$node_(1) set Y_ -30\n"
                           "$node_(2) set X_ 0\n$node_(2) set Y_ 20\n$ns_ at 0 \"$node_(0) setdest 1000 0 10\"\n"
                           "$ns_ at 0 \"$node_(1) setdest 30 1000 10\"\n$ns_ at 0 \"$node_(2) setdest 1000 20 10\"\n");
  ASSERT_EQ(space.runFlags({"convert", "cross.txt", "--analyse", "--range", "150", "--duration", "4"}).exitStatus, 0)
      << space.read("out.put");
  // Per sample: A-C 1, the crossing pairs 0: ours 1/3, the framework's (zero terms left out) 1.
  EXPECT_EQ(scenarioFigure(space, "cross output/", "spatial_dependence"), "0.3333333333333333");
  EXPECT_EQ(scenarioFigure(space, "cross output/", "framework_spatial_dependence"), "1");
  EXPECT_EQ(scenarioFigure(space, "cross output/", "path_availability"), "1");
}
