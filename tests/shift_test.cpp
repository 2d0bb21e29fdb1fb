// A scenario moved far from the origin (UTM-like coordinates) measures as it does at the origin:
// the trace keeps every position exactly, so nothing snaps to whole metres.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>

#include "core/csv.h"
#include "memory_workspace.h"

using namespace testing_support;

namespace {

// Ten nodes with fractional positions and legs at fractional times and speeds, moved by (dx, dy).
std::string script(double dx, double dy) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(0, 400), speed(0.3, 7.5);
  std::string text;
  char line[200];
  for (int node = 0; node < 10; ++node) {
    std::snprintf(line, sizeof line, "$node_(%d) set X_ %.6f\n$node_(%d) set Y_ %.6f\n", node, place(random) + dx, node,
                  place(random) + dy);
    text += line;
    for (int leg = 0; leg < 3; ++leg) {
      std::snprintf(line, sizeof line, "$ns_ at %d.%d \"$node_(%d) setdest %.6f %.6f %.4f\"\n", leg * 20, node % 4 * 25, node,
                    place(random) + dx, place(random) + dy, speed(random));
      text += line;
    }
  }
  return text;
}

CsvTable tableOf(MemoryWorkspace& space, const std::string& path) { return parseCsv(space.read(path)); }

}  // namespace

class Shift : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(BothTimings, Shift, testing::Values("exact", "design"));

TEST_P(Shift, AScenarioFarFromTheOriginMeasuresAsItDoesAtTheOrigin) {
  MemoryWorkspace space;
  space.write("near.txt", script(0, 0));
  space.write("far.txt", script(500000, 5500000));
  for (const char* name : {"near.txt", "far.txt"}) {
    ASSERT_EQ(space.runFlags({"convert", name, "--analyse", "--range", "100,150", "--timing", GetParam()}).exitStatus, 0) << name;
  }
  const CsvTable near = tableOf(space, "near output/samples.csv"), far = tableOf(space, "far output/samples.csv");
  ASSERT_EQ(near.rows.size(), far.rows.size());
  ASSERT_GT(near.rows.size(), 60u);
  long long links = 0;
  for (size_t row = 0; row < near.rows.size(); ++row) {
    for (size_t column = 0; column < near.columns.size(); ++column) {
      const std::string& name = near.columns[column];
      const std::string &a = near.rows[row][column], &b = far.rows[row][column];
      if (name == "coverage_percent") continue;  // the area moves with the scenario
      if (name == "links") links += std::stoll(a);
      const bool metres = name.find("metres") != std::string::npos;
      const bool movement = name == "relative_speed" || name == "spatial_dependence";
      if ((!metres && !movement) || a.empty() || b.empty()) {
        EXPECT_EQ(a, b) << name << " at row " << row;
        continue;
      }
      // A double holds 5,500 km to 1e-9 m: a displacement of 0.3 m in a second is known to 3e-9
      // of itself there, so velocities agree to that, distances to 1e-9.
      const double tolerance = movement ? 1e-7 : 1e-9;
      EXPECT_NEAR(std::stod(a), std::stod(b), tolerance * std::max(1.0, std::fabs(std::stod(a)))) << name << " at row " << row;
    }
  }
  EXPECT_GT(links, 0);
  // The same link periods, and the same movement figures.
  EXPECT_EQ(space.read("near output/links.csv"), space.read("far output/links.csv"));
  const CsvTable nearScenario = tableOf(space, "near output/scenario.csv"), farScenario = tableOf(space, "far output/scenario.csv");
  for (size_t column = 1; column < nearScenario.columns.size(); ++column) {
    const std::string &a = nearScenario.rows[0][column], &b = farScenario.rows[0][column];
    if (a.empty() || b.empty()) {
      EXPECT_EQ(a, b) << nearScenario.columns[column];
    } else {
      EXPECT_NEAR(std::stod(a), std::stod(b), 1e-7 * std::max(1.0, std::fabs(std::stod(a)))) << nearScenario.columns[column];
    }
  }
}
