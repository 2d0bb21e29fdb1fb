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
  // At 150 m the nodes form a chain, 0-1 and 1-2, since 0 and 2 are 200 m apart. Node 2 stays in
  // reach of node 1 until it passes x = 250, five seconds after it sets off: with shift 1 that is
  // after 6 s.
  return "$node_(0) set X_ 0\n$node_(0) set Y_ 0\n$node_(1) set X_ 100\n$node_(1) set Y_ 0\n"
         "$node_(2) set X_ 200\n$node_(2) set Y_ 0\n"
         "$ns_ at " + std::to_string(shift) + ".0 \"$node_(2) setdest 900 0 10\"\n";
}

}  // namespace

// Command 4 summarises what command 1 or 3 has just written, so each summary has to follow its own
// analysis. The dynamic figures are checked before the static summary reuses the name
// components_summary.txt.
TEST(Pipeline, ConvertAnalyseAndSummariseThreeScenarios) {
  TempFolder folder;
  fs::create_directory(folder.path() / "study");
  for (int k = 1; k <= 3; ++k) writeFile(folder.file("study/Scenario3-" + std::to_string(k) + ".txt"), script(k));

  ASSERT_EQ(runCommandFile(folder.path(), "1\nstudy\n1 150\ntrue\n.txt\nmultiple\n0\n-1 -1\n").exitStatus, 0);
  ASSERT_EQ(runCommandFile(folder.path(), "4\nstudy\nScenario3-\n.txt\nDynamic\n20\n").exitStatus, 0);
  const std::string dynamic = readFile(folder.file("study/Scenario3-.summary/components_summary.txt"));
  // Twelve characters are three lines of four, seconds 0 to 2. The earliest departure loses its
  // link only after 6 s, so the mean is one component.
  EXPECT_EQ(dynamic.substr(0, 12), "0 1\n1 1\n2 1\n");  // all linked in the first seconds
  EXPECT_EQ(readFile(folder.file("study/Scenario3-.summary/files.txt")),
            "Scenario3-1.txt\nScenario3-2.txt\nScenario3-3.txt\n");
  EXPECT_EQ(readFile(folder.file("study/Scenario3-.summary/run_time.txt")), "20");

  ASSERT_EQ(runCommandFile(folder.path(), "3\nstudy\nfalse\n150\n.txt\nmultiple\n").exitStatus, 0);
  // The trailing slash on the folder must still lead to the same summary folder.
  ASSERT_EQ(runCommandFile(folder.path(), "4\nstudy/\nScenario3-\n.txt\nStatic\n").exitStatus, 0);
  EXPECT_EQ(readFile(folder.file("study/Scenario3-.summary/components_summary.txt")), "1");
  // Pairs 0-1 and 1-2 take one hop of 100 m, pair 0-2 two hops and 200 m: 4/3 hops and 400/3 m on
  // average, in six digits.
  EXPECT_EQ(readFile(folder.file("study/Scenario3-.summary/average_path_length_summary.txt")), "1.33333 133.333");
}

// What a researcher does next: read the tidy tables with Python's csv module.
TEST(Pipeline, TidyTablesReadWithPythonsCsvModuleAndAgreeWithTheDesignsFiles) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not found";
  TempFolder folder;
  fs::create_directory(folder.path() / "study");
  writeFile(folder.file("study/Scenario3-1.txt"), script(2));
  ASSERT_EQ(runCommandFile(folder.path(), "1\nstudy\n1 150\ntrue\n.txt\nmultiple\n0\n-1 -1\n").exitStatus, 0);
  // The static analysis replaces average_neighbours.txt: keep the dynamic one to compare with.
  fs::copy_file(folder.file("study/Scenario3-1 output/average_neighbours.txt"), folder.file("neighbours.txt"));
  ASSERT_EQ(runCommandFile(folder.path(), "3\nstudy\nfalse\n150\n.txt\nmultiple\n").exitStatus, 0);
  // %g rounds the table's figure to six significant digits before it is compared with the text
  // file. The lengths are compared first because zip would stop at the shorter list without a
  // word.
  writeFile(folder.file("check.py"), R"(import csv, sys
out = 'study/Scenario3-1 output/'
samples = list(csv.DictReader(open(out + 'samples.csv')))
neighbours = [line.split() for line in open('neighbours.txt')]
assert len(samples) == len(neighbours), (len(samples), len(neighbours))
for row, line in zip(samples, neighbours):
    assert row['second'] == line[0] and '%g' % float(row['avg_neighbours']) == line[1], (row, line)
    assert row['avg_instability'] == '' or int(row['second']) >= 9
assert samples[0]['links'] == '2' and samples[0]['links_added'] == '' and samples[1]['links_added'] != '' and samples[0]['range'] == '150'
nodes = list(csv.DictReader(open(out + 'nodes.csv')))
assert [row['id'] for row in nodes] == ['0', '1', '2'], nodes
grid = list(csv.reader(open(out + 'coverage.csv')))
assert len(grid) == 100 and all(len(row) == 100 for row in grid)
static = list(csv.DictReader(open(out + 'static.csv')))
assert static[0]['avg_path_hops'] == '1.3333333333333333' and static[0]['diameter_metres'] == '200', static
print('ok')
)");
  // The check opens its files by relative paths, hence the cd. Both output streams go to
  // result.txt, so a failed assertion shows in the test's message.
  const std::string command = "cd '" + folder.path().string() + "' && python3 check.py > result.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << readFile(folder.file("result.txt"));
  EXPECT_EQ(readFile(folder.file("result.txt")), "ok\n");
}
