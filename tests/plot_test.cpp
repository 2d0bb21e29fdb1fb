// Pictures drawn by gnuplot and Graphviz from what an analysis wrote.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Looks at the first four bytes only: enough to tell a PNG from an empty file or an error text,
// but not whether the picture is whole. The existence test comes first, so readFile is not called
// on a missing path.
bool isPng(const std::string& path) { return fs::exists(path) && readFile(path).compare(0, 4, "\x89PNG") == 0; }

}  // namespace

TEST(Plot, SummariesScenariosAndSnapshotsBecomePictures) {
  TempFolder temp;
  fs::create_directories(temp.path() / "study");
  writeFile(temp.file("study/Scenario2-1.txt"), kTwoNodeScript);
  writeFile(temp.file("study/Scenario2-2.txt"), std::string(kTwoNodeScript) + "$ns_ at 1 \"$node_(0) setdest 300 0 50\"\n");
  ASSERT_EQ(runTool(temp.path(), "convert study --analyse --range 150,250").exitStatus, 0);
  // The pattern is the start of both scripts' names and also names the summary folder,
  // Scenario.summary.
  ASSERT_EQ(runTool(temp.path(), "summarise study --pattern Scenario --dynamic 4").exitStatus, 0);

  const ToolRun summary = runTool(temp.path(), "plot study/Scenario.summary/summary.csv");
  ASSERT_EQ(summary.exitStatus, 0) << summary.errors;
  const std::string plots = temp.file("study/Scenario.summary/plots/");
  EXPECT_TRUE(isPng(plots + "avg_neighbours.png"));
  EXPECT_NE(readFile(plots + "avg_neighbours.svg").find("<svg"), std::string::npos);
  EXPECT_NE(readFile(plots + "avg_neighbours.gp").find("title 'mean, 150 m'"), std::string::npos);

  // The quotes keep the space in the folder's name from splitting it into two arguments.
  const ToolRun scenario = runTool(temp.path(), "plot 'study/Scenario2-2 output'");
  ASSERT_EQ(scenario.exitStatus, 0) << scenario.errors;
  for (const char* picture : {"components", "relative_speed", "coverage"}) {
    EXPECT_TRUE(isPng(temp.file("study/Scenario2-2 output/plots/") + picture + ".png")) << picture;
  }
  // Its one link is up from the first sample (censored): no duration to draw.
  EXPECT_FALSE(fs::exists(temp.file("study/Scenario2-2 output/plots/link_durations.gp")));

  // The conversion's snapshot, with the trace's range (150 m) drawn around each node.
  std::string snapshot;
  // This search has to come before the snapshot is plotted: that writes a .neato.dot file to the
  // same folder, whose extension is .dot too, so it could be taken for the conversion's snapshot.
  for (const auto& entry : fs::directory_iterator(temp.path() / "study" / "Scenario2-2 output")) {
    if (entry.path().extension() == ".dot") snapshot = entry.path().string();
  }
  ASSERT_FALSE(snapshot.empty());
  const ToolRun drawn = runTool(temp.path(), "plot --snapshot '" + snapshot + "'");
  ASSERT_EQ(drawn.exitStatus, 0) << drawn.errors;
  // Dropping the four characters of .dot gives the stem that the picture and the .neato.dot file
  // share.
  EXPECT_TRUE(isPng(snapshot.substr(0, snapshot.size() - 4) + ".png"));
  EXPECT_NE(readFile(snapshot.substr(0, snapshot.size() - 4) + ".neato.dot").find("the 150 m range"), std::string::npos);

  // The folder exists but holds nothing, so the refusal is not about a missing path. The 40
  // characters compared end with the folder's name; what may follow is left open.
  fs::create_directories(temp.path() / "empty");
  const ToolRun nothing = runTool(temp.path(), "plot empty");
  EXPECT_EQ(nothing.exitStatus, 1);
  EXPECT_EQ(nothing.errors.substr(0, 40), "manetstat plot: nothing to draw in empty");
}
