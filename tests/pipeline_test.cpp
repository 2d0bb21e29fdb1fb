// The operations one after another, as a study runs them: convert and analyse generated ns-2
// scenarios, measure their initial placements, then summarise both ways.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Three nodes; node 2 walks away from the others at 10 m/s from second shift on.
std::string script(int shift) {
  return "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100\n$node_(1) set Y_ 0\n"
         "$node_(2) set X_ 200\n$node_(2) set Y_ 0\n"
         "$ns_ at " + std::to_string(shift) + ".0 \"$node_(2) setdest 900 0 10\"\n";
}

}  // namespace

TEST(Pipeline, ConvertAnalyseAndSummariseThreeScenarios) {
  TempFolder folder;
  fs::create_directory(folder.path() / "study");
  for (int k = 1; k <= 3; ++k) writeFile(folder.file("study/Scenario3-" + std::to_string(k) + ".txt"), script(k));

  ASSERT_EQ(runCommandFile(folder.path(), "1\nstudy\n1 150\ntrue\n.txt\nmultiple\n0\n-1 -1\n").exitStatus, 0);
  ASSERT_EQ(runCommandFile(folder.path(), "4\nstudy\nScenario3-\n.txt\nDynamic\n20\n").exitStatus, 0);
  const std::string dynamic = readFile(folder.file("study/Scenario3-.summary/components_summary.txt"));
  EXPECT_EQ(dynamic.substr(0, 12), "0 1\n1 1\n2 1\n");  // all linked in the first seconds
  EXPECT_EQ(readFile(folder.file("study/Scenario3-.summary/files.txt")),
            "Scenario3-1.txt\nScenario3-2.txt\nScenario3-3.txt\n");
  EXPECT_EQ(readFile(folder.file("study/Scenario3-.summary/run_time.txt")), "20");

  ASSERT_EQ(runCommandFile(folder.path(), "3\nstudy\nfalse\n150\n.txt\nmultiple\n").exitStatus, 0);
  ASSERT_EQ(runCommandFile(folder.path(), "4\nstudy/\nScenario3-\n.txt\nStatic\n").exitStatus, 0);
  EXPECT_EQ(readFile(folder.file("study/Scenario3-.summary/components_summary.txt")), "1");
  EXPECT_EQ(readFile(folder.file("study/Scenario3-.summary/average_path_length_summary.txt")), "1.33333 133.333");
}
