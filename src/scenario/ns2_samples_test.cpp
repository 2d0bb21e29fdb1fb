// Real ns-2 scripts written by other tools (the shared samples folder, read in place).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "reference_figures.h"
#include "scenario/ns2_reader.h"
#include "test_support.h"
#include "topology/figures.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Builds the path from samplesFolder(), so each test checks that this is not empty and skips
// before it calls here. Every call opens and parses the script afresh.
Ns2Scenario readSample(const std::string& name) {
  std::ifstream in(samplesFolder() + "/ns2/" + name);
  return readNs2Scenario(in);
}

}  // namespace

TEST(Ns2Samples, InitialPlacementsMatchTheHandCheckedFigures) {
  if (samplesFolder().empty()) GTEST_SKIP() << "shared samples folder not found";
  const struct {
    const char* name;
    size_t nodes, links;
    double averagePath;
    int components, diameter;
  } cases[] = {
      {"scen-670x670-50-600-20-0.txt", 50, 389, 1.9755, 1, 4},
      {"scen-800x800-30-500-1.0-1.txt", 30, 114, 2.6989, 1, 7},
      {"puma-scenario-ex.txt", 25, 40, 3.3333, 1, 8},
      {"sumo-real50.txt", 46, 343, 2.0097, 1, 5},
  };
  for (const auto& c : cases) {
    const Ns2Scenario scenario = readSample(c.name);
    // An ASSERT, because the node count goes into the reference figures below together with links
    // that index these starts.
    ASSERT_EQ(scenario.starts.size(), c.nodes) << c.name;
    const std::vector<Link> links = linksInRange(scenario.starts, 250);
    EXPECT_EQ(links.size(), c.links) << c.name;
    const TopologyFigures figures = computeReferenceFigures(static_cast<int>(c.nodes), links);
    // The table holds four decimals, so the tolerance is half a unit of the last one.
    EXPECT_NEAR(figures.averagePathHops, c.averagePath, 5e-5) << c.name;
    EXPECT_EQ(figures.components, c.components) << c.name;
    EXPECT_EQ(figures.diameterHops, c.diameter) << c.name;
  }
  const Ns2Scenario small = readSample("scen-3-test.txt");
  ASSERT_EQ(small.starts.size(), 3u);
  EXPECT_NEAR(small.starts[0].x, 83.3644, 5e-5);
  EXPECT_NEAR(small.starts[0].y, 239.438, 5e-4);
  // The file has 46 nodes but its last number is 49: script numbers have gaps and cannot serve as
  // indexes.
  EXPECT_EQ(readSample("sumo-real50.txt").nodeNumbers.back(), 49);
  EXPECT_EQ(readSample("bonnmotion-rwp_10.txt").events.size(), 29u);  // 21 pause legs are comments
}

TEST(Ns2Samples, EveryScriptConvertsAndAnalyses) {
  if (samplesFolder().empty()) GTEST_SKIP() << "shared samples folder not found";
  TempFolder folder;
  // The run works on copies because it writes its output folders beside the scripts, and the
  // shared folder has to stay as it is.
  fs::create_directory(folder.path() / "ns2");
  for (const auto& entry : fs::directory_iterator(samplesFolder() + "/ns2")) {
    fs::copy_file(entry.path(), folder.path() / "ns2" / entry.path().filename());
  }
  const ToolRun run = runCommandFile(folder.path(), "1\nns2\n1 250\ntrue\n.txt\nmultiple\n0\n-1 -1\n");
  EXPECT_EQ(run.exitStatus, 0);
  const std::string log = readFile(folder.file("out.put"));
  size_t analysed = 0;
  // The assignment inside the condition moves at to the next match, and ++at steps past its first
  // character so that the same match is not found again.
  for (size_t at = 0; (at = log.find("have successfully been created", at)) != std::string::npos; ++at) ++analysed;
  // Six is also the number of different scripts the test above reads.
  EXPECT_EQ(analysed, 6u);

  // No node of the 670 x 670 scenario moves before its first events at 600 s.
  std::ifstream trace(folder.file("ns2/scen-670x670-50-600-20-0 output/scen-670x670-50-600-20-0_out.txt"));
  std::string line, firstPosition;
  int node = -1, step = 0;
  double x = 0, y = 0;
  std::getline(trace, line);
  std::getline(trace, line);
  while (std::getline(trace, line)) {
    std::istringstream record(line);
    // Lines that do not start with four numbers are passed over, as are steps after 600.
    if (!(record >> node >> step >> x >> y) || step > 600) continue;
    const std::string position = std::to_string(x) + " " + std::to_string(y);
    // Step 1 of a node sets the position its later steps are compared with, so this relies on
    // records grouped by node with step 1 first.
    if (step == 1) firstPosition = position;
    EXPECT_EQ(position, firstPosition) << "node " << node << " step " << step;
  }
}
