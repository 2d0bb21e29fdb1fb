// Path figures estimated from sampled sources: worked out by hand on a path graph, exact when
// every node is a source, reproducible whatever the threads, and covering the exact value.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "app/cli.h"
#include "core/csv.h"
#include "memory_workspace.h"
#include "topology/figures.h"
#include "topology/figure_columns.h"
#include "topology/links.h"

using namespace testing_support;

namespace {

// n nodes in a row, 100 m apart: links i-(i+1).
std::vector<Link> row(int n) {
  std::vector<Link> links;
  for (int i = 0; i + 1 < n; ++i) links.push_back({i, i + 1, 100});
  return links;
}

constexpr double kT1 = 12.706204736174696;  // t(0.975, 1)

}  // namespace

TEST(SampledSources, TheEstimatesOfTwoSourcesOfAFourNodeRowWorkedOutByHand) {
  // Sources 0 and 1 of 0-1-2-3: hop sums 6 and 4 over 3 others each, per-source averages 2 and 4/3.
  FigureCalculator calculator;
  TopologyFigures figures;
  const std::vector<int> sources{0, 1};
  calculator.compute(4, row(4), figures, &sources);
  ASSERT_TRUE(figures.estimates);
  const PathEstimates& e = *figures.estimates;
  EXPECT_DOUBLE_EQ(e.hops, 5.0 / 3);  // the exact mean happens to be 20/12 too
  // sd of {2, 4/3} is (2/3)/sqrt(2); t sd / sqrt(2) sqrt((4 - 2) / 3).
  const double fpc = std::sqrt(2.0 / 3);
  EXPECT_NEAR(e.hopsHalf, kT1 * (2.0 / 3) / std::sqrt(2.0) / std::sqrt(2.0) * fpc, 1e-12);
  EXPECT_DOUBLE_EQ(e.metres, 500.0 / 3);
  // Over connected pairs: (6 + 4) / (3 + 3); residuals 6 - 5 = 1 and 4 - 5 = -1, sd sqrt(2), over
  // the mean reach 3.
  EXPECT_DOUBLE_EQ(e.hopsConnected, 5.0 / 3);
  EXPECT_NEAR(e.hopsConnectedHalf, kT1 * std::sqrt(2.0) / std::sqrt(2.0) * fpc / 3, 1e-12);
  // Dependencies from 0: node 1 carries 2 paths, node 2 one; from 1: node 2 one. Scaled by 4/2,
  // each pair once: 2 and 2, the exact betweenness of the row.
  EXPECT_EQ(figures.betweenness, (std::vector<double>{0, 2, 2, 0}));
  EXPECT_EQ(figures.diameterHops, 3);  // seen from node 0
  EXPECT_EQ(figures.components, 1);
  EXPECT_EQ(figures.connectedPairs, 12);
}

TEST(SampledSources, TheIntervalOfARowHoldsTheExactMeanForMostSeeds) {
  // A row of 101 nodes: per-source averages from 50 (the ends) down to about 25.5 (the middle).
  const int n = 101, k = 20;
  FigureCalculator calculator;
  TopologyFigures exact;
  calculator.compute(n, row(n), exact);
  int inside = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    TopologyFigures sampled;
    const std::vector<int> sources = sampleSources(n, k, seed, 0);
    ASSERT_EQ(sources.size(), static_cast<size_t>(k));
    calculator.compute(n, row(n), sampled, &sources);
    inside += std::fabs(sampled.estimates->hops - exact.averagePathHops) <= sampled.estimates->hopsHalf ? 1 : 0;
  }
  EXPECT_GE(inside, 180);  // about 95% of 200
  EXPECT_LE(inside, 200);
}

TEST(SampledSources, DiametersAreSettledByBoundingOrSaidToBeLowerBounds) {
  FigureCalculator calculator;
  // Random placements of several components: a few searches beyond the sources settle them.
  std::mt19937 random(7);
  for (const auto& [n, side] : {std::pair{300, 3000.0}, std::pair{500, 2500.0}, std::pair{40, 5000.0}}) {
    std::uniform_real_distribution<double> at(0, side);
    std::vector<Position> positions;
    for (int v = 0; v < n; ++v) positions.push_back({at(random), at(random)});
    const std::vector<Link> links = linksInRange(positions, 250);
    TopologyFigures exact;
    calculator.compute(n, links, exact);
    for (int k : {3, 32}) {
      const std::vector<int> sources = sampleSources(n, k, 1, static_cast<std::uint64_t>(n));
      TopologyFigures sampled;
      calculator.compute(n, links, sampled, &sources);
      const std::string what = std::to_string(n) + " nodes, " + std::to_string(k) + " sources";
      EXPECT_TRUE(sampled.estimates->diametersExact) << what;
      EXPECT_EQ(sampled.diameterHops, exact.diameterHops) << what;
      EXPECT_EQ(sampled.diameterMetres, exact.diameterMetres) << what;
    }
  }
  // A ring of 1,200 nodes: every node is 600 hops from its farthest, so the bound needs the 599
  // nodes more than 300 hops from the centre, more than the searches allowed: the longest path
  // seen (here the true one) is given as a lower bound.
  std::vector<Link> ring = row(1200);
  ring.push_back({0, 1199, 100});
  const std::vector<int> sources{5, 400, 800, 1100};
  TopologyFigures sampled;
  calculator.compute(1200, ring, sampled, &sources);
  EXPECT_FALSE(sampled.estimates->diametersExact);
  EXPECT_EQ(sampled.diameterHops, 600);
  std::ostringstream columns;
  writeIntervalColumns(columns, sampled);
  EXPECT_EQ(columns.str().substr(columns.str().rfind(',')), ",0");
}

TEST(SampledSources, EveryNodeASourceIsExactAndASeedGivesTheSameFilesOnAnyThreads) {
  std::string script;
  for (int i = 0; i < 40; ++i) {
    const std::string node = "$node_(" + std::to_string(i) + ")";
    script += node + " set X_ " + std::to_string(i % 8 * 90) + "\n" + node + " set Y_ " + std::to_string(i / 8 * 90) + "\n";
    script += "$ns_ at 0 \"" + node + " setdest " + std::to_string(700 - i % 8 * 90) + " " + std::to_string(i * 10) + " 7\"\n";
  }
  const auto run = [&](unsigned threads, const std::vector<std::string>& extra) {
    MemoryWorkspace space;
    space.write("s.txt", script);
    std::vector<std::string> arguments{"convert", "s.txt", "--analyse", "--duration", "20"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::istringstream input;
    std::ostringstream console, errors;
    RunContext context(space.files(), input, console);
    context.threads = threads;
    EXPECT_EQ(runSubcommand(context, console, errors, arguments), 0) << errors.str();
    return std::pair{space.read("s output/samples.csv"), space.read("s output/nodes.csv")};
  };
  const auto exact = run(2, {});
  const auto everyNode = run(2, {"--sources", "40"});
  // The figures of every node as a source are the exact ones; the interval columns stay empty and
  // the diameters are exact.
  const CsvTable a = parseCsv(exact.first), b = parseCsv(everyNode.first);
  ASSERT_EQ(b.columns.size(), a.columns.size() + 6);
  EXPECT_EQ(b.columns.back(), "relative_speed_ci95");
  for (size_t r = 0; r < a.rows.size(); ++r) {
    EXPECT_EQ(std::vector<std::string>(b.rows[r].begin(), b.rows[r].begin() + static_cast<long>(a.columns.size())), a.rows[r]);
    EXPECT_EQ(std::vector<std::string>(b.rows[r].end() - 6, b.rows[r].end()), (std::vector<std::string>{"", "", "", "", "1", ""}));
  }
  EXPECT_EQ(everyNode.second, exact.second);
  // Ten sources: the same files on one thread and on two.
  const auto one = run(1, {"--sources", "10", "--seed", "7"});
  const auto two = run(2, {"--sources", "10", "--seed", "7"});
  EXPECT_EQ(one, two);
  EXPECT_NE(one.first, exact.first);
  const CsvTable sampled = parseCsv(one.first);
  EXPECT_FALSE(sampled.rows.front().end()[-3].empty());  // an interval
  EXPECT_EQ(sampled.rows.front().end()[-2], "1");  // 40 nodes: the diameters settle
  // The relative speed is estimated from second 1 on (second 0 has no velocities).
  EXPECT_EQ(sampled.rows[0].back(), "");
  EXPECT_FALSE(sampled.rows[1].back().empty());
  EXPECT_NE(sampled.rows[1].end()[-8], parseCsv(exact.first).rows[1].end()[-2]);  // relative_speed
}
