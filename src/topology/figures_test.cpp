/*
 * Checks the figures of link graphs in layers, each resting on the one before. Small graphs with
 * answers worked by hand test computeReferenceFigures, and an independent all-pairs computation
 * then confirms it on random placements. After that it serves as the yardstick that
 * FigureCalculator must equal exactly, on placements and on lists with repeated links. The link
 * search is held to linksOverAllPairs in the same way. The random tests draw from generators with
 * fixed seeds, so adding or reordering a draw changes every later placement in that test.
 */
#include "reference_figures.h"
#include "topology/figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Gives every link the same length, so the metres of a path are its hops times that length. Order
// and repeated pairs are kept, which the parallel link test needs.
std::vector<Link> linksOf(const std::vector<std::pair<int, int>>& pairs, double length = 100) {
  std::vector<Link> links;
  for (const auto& [from, to] : pairs) links.push_back({from, to, length});
  return links;
}

}  // namespace

TEST(Figures, ThreeNodesOnALine) {
  const TopologyFigures f = computeReferenceFigures(3, linksOf({{0, 1}, {1, 2}}));
  EXPECT_EQ(f.connectedPairs, 6);  // every ordered pair
  EXPECT_EQ(f.pathHops, 8);        // 1 + 1 + 2, both ways
  EXPECT_DOUBLE_EQ(f.averageNeighbours, 4.0 / 3);
  EXPECT_EQ(f.mostNeighbours, std::vector<int>{1});
  EXPECT_EQ(f.maxNeighbours, 2);
  EXPECT_EQ(f.components, 1);
  EXPECT_DOUBLE_EQ(f.averagePathHops, 8.0 / 6);
  EXPECT_DOUBLE_EQ(f.averagePathMetres, 800.0 / 6);
  EXPECT_EQ(f.diameterHops, 2);
  EXPECT_EQ(f.diameterMetres, 200);
  // Each unordered pair counts once and end points get nothing: only the pair 0-2 passes through
  // node 1, giving 1 and not 2.
  EXPECT_EQ(f.betweenness, (std::vector<double>{0, 1, 0}));
  EXPECT_EQ(f.centralNodes, std::vector<int>{1});
  EXPECT_EQ(f.clustering, (std::vector<double>{0, 0, 0}));
}

TEST(Figures, NoLinksListsEveryNodeFromTheHighest) {
  const TopologyFigures f = computeReferenceFigures(4, {});
  EXPECT_EQ(f.averageNeighbours, 0);
  EXPECT_EQ(f.mostNeighbours, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(f.maxNeighbours, 0);
  EXPECT_EQ(f.components, 4);
  EXPECT_EQ(f.averagePathHops, 0);
  EXPECT_EQ(f.averagePathMetres, 0);
  // With no path at all the hop diameter is still 1, while the metre diameter is 0.
  EXPECT_EQ(f.diameterHops, 1);
  EXPECT_EQ(f.diameterMetres, 0);
  EXPECT_EQ(f.centralNodes, (std::vector<int>{3, 2, 1, 0}));
}

TEST(Figures, LengthsAreTruncatedBeforeTheyAreAdded) {
  const TopologyFigures f = computeReferenceFigures(3, linksOf({{0, 1}, {1, 2}}, 100.9));
  // Each 100.9 becomes 100 first, so two links make 200; adding first would give 201.8 and
  // truncate to 201.
  EXPECT_EQ(f.diameterMetres, 200);
  // Four ordered pairs are one link apart and two are two links apart, over 3 * 2 ordered pairs.
  EXPECT_DOUBLE_EQ(f.averagePathMetres, (4 * 100 + 2 * 200) / 6.0);
}

TEST(Figures, ClosedFormFamilies) {
  // Two separate pairs: four reachable ordered pairs at one hop out of twelve.
  const TopologyFigures pairs = computeReferenceFigures(4, linksOf({{0, 1}, {2, 3}}));
  EXPECT_EQ(pairs.components, 2);
  // The divisor is all 4 * 3 ordered pairs, reachable or not; dividing by the connected pairs
  // alone would give 1.
  EXPECT_DOUBLE_EQ(pairs.averagePathHops, 4.0 / 12);
  EXPECT_EQ(pairs.diameterHops, 1);

  // A triangle and a complete graph: every neighbour pair is linked.
  EXPECT_EQ(computeReferenceFigures(3, linksOf({{0, 1}, {0, 2}, {1, 2}})).clustering, (std::vector<double>{1, 1, 1}));
  std::vector<std::pair<int, int>> complete;
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j) complete.emplace_back(i, j);
  const TopologyFigures k5 = computeReferenceFigures(5, linksOf(complete));
  EXPECT_EQ(k5.clustering, std::vector<double>(5, 1.0));
  // In a complete graph no node lies between others, so all centralities tie at 0 and every node
  // is listed.
  EXPECT_EQ(k5.centralNodes, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_EQ(k5.diameterHops, 1);
  EXPECT_DOUBLE_EQ(k5.averageNeighbours, 4);

  // A star of five leaves around node 0: the centre lies on all ten leaf pairs.
  const TopologyFigures star = computeReferenceFigures(6, linksOf({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}));
  EXPECT_EQ(star.betweenness[0], 10);
  EXPECT_EQ(star.centralNodes, std::vector<int>{0});
  EXPECT_EQ(star.mostNeighbours, std::vector<int>{0});
  EXPECT_EQ(star.maxNeighbours, 5);
  // The centre has five neighbours, but no two of them are linked to each other.
  EXPECT_EQ(star.clustering[0], 0);
  EXPECT_EQ(star.diameterHops, 2);

  // A triangle with one tail: clustering 1/3 at the node with three neighbours.
  EXPECT_DOUBLE_EQ(computeReferenceFigures(4, linksOf({{0, 1}, {0, 2}, {1, 2}, {2, 3}})).clustering[2], 1.0 / 3);
}

TEST(Figures, ParallelLinksCountAsLinksButNotAsNeighbourPairs) {
  const TopologyFigures f = computeReferenceFigures(3, linksOf({{0, 1}, {0, 1}, {0, 2}, {1, 2}}));
  // The doubled link 0-1 adds two to the counts of both its ends. Clustering looks at distinct
  // neighbours instead: node 0 has just 1 and 2, which are linked, so it stays 1.
  EXPECT_EQ(f.linkCounts, (std::vector<int>{3, 3, 2}));
  EXPECT_EQ(f.mostNeighbours, (std::vector<int>{1, 0}));
  EXPECT_EQ(f.clustering, (std::vector<double>{1, 1, 1}));
}

namespace {

// Reference figures by all-pairs relaxation and path counting, without any graph library.
struct Reference {
  // Square matrices indexed by source, then target. An unreachable pair holds kFar in hops and
  // metres and 0 in paths, which counts the routes with the fewest hops, not the fewest metres.
  std::vector<std::vector<long>> hops, metres, paths;
};

Reference reference(int n, const std::vector<Link>& links) {
  // Larger than any real distance here, yet two of them still add up without overflow in a 64-bit
  // long. As distances are not negative, an unreachable pair keeps exactly this value.
  const long kFar = 1L << 40;
  Reference r{std::vector<std::vector<long>>(n, std::vector<long>(n, kFar)), {}, {}};
  r.metres = r.hops;
  r.paths = std::vector<std::vector<long>>(n, std::vector<long>(n, 0));
  // The single empty path from a node to itself seeds the path counting; without it every count
  // would stay 0.
  for (int v = 0; v < n; ++v) r.hops[v][v] = r.metres[v][v] = 0, r.paths[v][v] = 1;
  for (const Link& l : links) {
    r.hops[l.from][l.to] = r.hops[l.to][l.from] = 1;
    const long m = static_cast<long>(l.length);
    // Parallel links may differ in length, so the shortest one stands for the pair.
    r.metres[l.from][l.to] = r.metres[l.to][l.from] = std::min(r.metres[l.from][l.to], m);
  }
  // The intermediate node k must be the outermost loop: after its round, each entry is the
  // shortest way using only nodes 0 to k in between.
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        // Hops and metres are minimised separately, so the shortest way in metres may take more
        // hops than the hop figure says.
        r.hops[i][j] = std::min(r.hops[i][j], r.hops[i][k] + r.hops[k][j]);
        r.metres[i][j] = std::min(r.metres[i][j], r.metres[i][k] + r.metres[k][j]);
      }
  // Shortest-path counts in order of distance from each source.
  for (int s = 0; s < n; ++s)
    for (long d = 1; d < n; ++d)
      for (int v = 0; v < n; ++v) {
        // Distances rise from 1, so the counts at d - 1 are final before nodes at d add them up.
        // Unreachable nodes never match, as d stays below n.
        if (r.hops[s][v] != d) continue;
        for (const Link& l : links) {
          // A link can be walked either way, hence the two tests. Each parallel link adds its own
          // paths: two links 0-1 make two paths from 0 to 1.
          if (l.to == v && r.hops[s][l.from] == d - 1) r.paths[s][v] += r.paths[s][l.from];
          if (l.from == v && r.hops[s][l.to] == d - 1) r.paths[s][v] += r.paths[s][l.to];
        }
      }
  return r;
}

}  // namespace

TEST(Figures, MatchAReferenceOnRandomPlacements) {
  std::mt19937 random(7);
  for (const int n : {12, 30, 60}) {  // 60 nodes run on both cores
    std::uniform_real_distribution<double> coordinate(0, 1000);
    std::vector<Position> positions(static_cast<size_t>(n));
    for (Position& p : positions) p = {coordinate(random), coordinate(random)};
    const std::vector<Link> links = linksInRange(positions, 250);
    const TopologyFigures f = computeReferenceFigures(n, links);
    const Reference r = reference(n, links);
    // The hop maximum starts at 1 to agree with the diameter expected of a graph without links.
    long hopSum = 0, metreSum = 0, maxHops = 1, maxMetres = 0;
    std::vector<double> betweenness(static_cast<size_t>(n), 0.0);
    for (int s = 0; s < n; ++s)
      for (int t = 0; t < n; ++t) {
        // Unreachable pairs add nothing to the sums, though they still count in the divisor below.
        if (s == t || r.hops[s][t] >= (1L << 40)) continue;
        hopSum += r.hops[s][t];
        metreSum += r.metres[s][t];
        maxHops = std::max(maxHops, r.hops[s][t]);
        maxMetres = std::max(maxMetres, r.metres[s][t]);
        // The sums and maxima above take both directions; betweenness takes each unordered pair
        // once.
        if (s > t) continue;
        for (int v = 0; v < n; ++v) {
          // A node lies on a shortest path exactly when its hops to both ends add up to the pair's
          // distance.
          if (v == s || v == t || r.hops[s][v] + r.hops[v][t] != r.hops[s][t]) continue;
          // The node's share of the pair's shortest paths. In a ring of four, opposite nodes have
          // two paths, so each node between them gets 1 * 1 / 2 = 0.5.
          betweenness[v] += static_cast<double>(r.paths[s][v] * r.paths[v][t]) / r.paths[s][t];
        }
      }
    const double pairs = n * (n - 1.0);
    EXPECT_DOUBLE_EQ(f.averagePathHops, hopSum / pairs) << n;
    EXPECT_DOUBLE_EQ(f.averagePathMetres, metreSum / pairs) << n;
    EXPECT_EQ(f.diameterHops, maxHops) << n;
    EXPECT_EQ(f.diameterMetres, maxMetres) << n;
    // A tolerance is needed because the same fractions added in another order can round
    // differently.
    for (int v = 0; v < n; ++v) EXPECT_NEAR(f.betweenness[v], betweenness[v], 1e-9) << n << " " << v;
    EXPECT_DOUBLE_EQ(f.averageNeighbours, 2.0 * links.size() / n) << n;
  }
}

TEST(Links, DistanceEqualToTheRangeIsALink) {
  // 0-1 exactly 5 m apart; 0-2 0.0006 m farther; 1-2 0.001 m apart; node 3 out of reach.
  const std::vector<Link> links = linksInRange({{0, 0}, {3, 4}, {3.001, 4}, {0, 10}}, 5);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].from, 0);
  EXPECT_EQ(links[0].to, 1);
  // The 3-4-5 triangle comes out exactly 5 in floating point, so this really tests equality with
  // the range.
  EXPECT_EQ(links[0].length, 5);
  EXPECT_EQ(links[1].from, 1);
  EXPECT_EQ(links[1].to, 2);
}

TEST(Figures, MostListsHoldEveryNodeWithTheMaximumFromTheHighest) {
  // A path 0-1-2-3: counts 1, 2, 2, 1 and centralities 0, 2, 2, 0.
  const TopologyFigures path = computeReferenceFigures(4, linksOf({{0, 1}, {1, 2}, {2, 3}}));
  // Node 1 lies between 0-2 and 0-3, node 2 between 0-3 and 1-3, so they tie at 2.
  EXPECT_EQ(path.mostNeighbours, (std::vector<int>{2, 1}));
  EXPECT_EQ(path.centralNodes, (std::vector<int>{2, 1}));
  // Counts 2, 2, 3, 1: only node 2.
  const TopologyFigures counts = computeReferenceFigures(4, linksOf({{0, 2}, {1, 2}, {0, 1}, {2, 3}}));
  EXPECT_EQ(counts.linkCounts, (std::vector<int>{2, 2, 3, 1}));
  EXPECT_EQ(counts.mostNeighbours, std::vector<int>{2});
  EXPECT_EQ(counts.maxNeighbours, 3);
}

namespace {

// n nodes on a square of side metres, some stacked on others (links of length 0) and some at
// exactly the range from another; positions on a coarse grid make equal distances common.
std::vector<Position> awkwardPlacement(std::mt19937& random, int n, double side, double range) {
  // Coordinates are multiples of 10 from 0 up to side, so side / 10 must fit an int: the largest
  // side used, 1e10, gives 1e9.
  std::uniform_int_distribution<int> cell(0, static_cast<int>(side / 10));
  std::uniform_int_distribution<int> pick(0, 9);
  std::vector<Position> positions;
  for (int k = 0; k < n; ++k) {
    const int choice = pick(random);
    if (k > 0 && choice == 0) {
      positions.push_back(positions[static_cast<size_t>(k - 1)]);  // on top of the last
    } else if (k > 0 && choice == 1) {
      const Position& last = positions[static_cast<size_t>(k - 1)];
      // The new position is built from last before the vector grows. Growth may move the elements,
      // so last must not be used afterwards. Repeated steps can carry nodes beyond side.
      positions.push_back({last.x + range, last.y});  // exactly at the range
    } else {
      positions.push_back({10.0 * cell(random), 10.0 * cell(random)});
    }
  }
  return positions;
}

void expectBitwiseEqual(const TopologyFigures& fast, const TopologyFigures& reference, const std::string& what) {
  EXPECT_EQ(fast.linkCounts, reference.linkCounts) << what;
  // NaN never equals itself, so two NaN averages need the second test. The other doubles have no
  // such allowance, and a NaN in them fails.
  EXPECT_TRUE(fast.averageNeighbours == reference.averageNeighbours ||
              (std::isnan(fast.averageNeighbours) && std::isnan(reference.averageNeighbours)))
      << what;
  EXPECT_EQ(fast.maxNeighbours, reference.maxNeighbours) << what;
  EXPECT_EQ(fast.mostNeighbours, reference.mostNeighbours) << what;
  EXPECT_EQ(fast.components, reference.components) << what;
  EXPECT_EQ(fast.averagePathHops, reference.averagePathHops) << what;
  EXPECT_EQ(fast.averagePathMetres, reference.averagePathMetres) << what;
  EXPECT_EQ(fast.diameterHops, reference.diameterHops) << what;
  EXPECT_EQ(fast.diameterMetres, reference.diameterMetres) << what;
  EXPECT_EQ(fast.connectedPairs, reference.connectedPairs) << what;
  EXPECT_EQ(fast.pathHops, reference.pathHops) << what;
  EXPECT_EQ(fast.pathMetres, reference.pathMetres) << what;
  // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test goes
  // on.
  ASSERT_EQ(fast.betweenness.size(), reference.betweenness.size()) << what;
  for (size_t v = 0; v < fast.betweenness.size(); ++v) {
    // Bit for bit: the nodes of highest centrality are chosen by exact comparison.
    EXPECT_EQ(fast.betweenness[v], reference.betweenness[v]) << what << " node " << v;
  }
  EXPECT_EQ(fast.centralNodes, reference.centralNodes) << what;
  EXPECT_EQ(fast.clustering, reference.clustering) << what;
}

}  // namespace

TEST(FigureCalculator, EqualsTheReferenceBitForBitOnRandomPlacements) {
  std::mt19937 random(11);
  FigureCalculator calculator;  // reused, as a thread of the analysis reuses it
  // The node counts also fall, as from 150 to 50 and from 330 to 180, so anything the calculator
  // wrongly kept from a larger graph would show as a difference.
  const struct {
    int n;
    double side, range;
  } shapes[] = {{0, 100, 250}, {1, 100, 250}, {2, 100, 250},  {8, 2000, 250},  {40, 1000, 250},
                {60, 600, 250}, {90, 3000, 250}, {120, 1500, 250}, {150, 800, 400}, {50, 1e6, 1e5},
                {170, 1200, 250}, {220, 3000, 250}, {200, 1e7, 1e5}, {330, 5000, 250},
                {180, 1e10, 3e7},  // metres by the matrix, in lanes of sources, and per source (paths past 32 bits)
                {1100, 4000, 250}, {1300, 12000, 250}};  // searches over renumbered rows
  for (const auto& shape : shapes) {
    for (int round = 0; round < 3; ++round) {
      const std::vector<Position> positions = awkwardPlacement(random, shape.n, shape.side, shape.range);
      const std::vector<Link> links = linksInRange(positions, shape.range);
      // A fresh result each round leaves the calculator as the only thing carried over.
      TopologyFigures fast;
      calculator.compute(shape.n, links, fast);
      expectBitwiseEqual(fast, computeReferenceFigures(shape.n, links),
                         std::to_string(shape.n) + " nodes, round " + std::to_string(round));
    }
  }
}

TEST(Links, TheGridFindsEveryPairInRangeInListOrder) {
  std::mt19937 random(5);
  // Every shape has at least 128 nodes, so the grid is tried. The range of 0 lays none and falls
  // back to testing every pair, where only stacked nodes link.
  const struct {
    int n;
    double side, range;
  } shapes[] = {{200, 1500, 250}, {500, 2500, 250}, {300, 100, 250}, {400, 4000, 0.5}, {300, 1e9, 1e8}, {300, 50, 0}};
  for (const auto& shape : shapes) {
    std::vector<Position> positions = awkwardPlacement(random, shape.n, shape.side, shape.range);
    for (Position& p : positions) p.x -= shape.side / 2;  // negative coordinates too
    const std::vector<Link> grid = linksInRange(positions, shape.range);
    const std::vector<Link> pairs = linksOverAllPairs(positions, shape.range);
    // Must stop the test on a mismatch, as the loop below indexes both lists by the size of one.
    ASSERT_EQ(grid.size(), pairs.size()) << shape.n << " " << shape.range;
    for (size_t k = 0; k < grid.size(); ++k) {
      EXPECT_EQ(grid[k].from, pairs[k].from);
      EXPECT_EQ(grid[k].to, pairs[k].to);
      // Exact equality holds because both searches compute a length with the same function and the
      // same order of nodes.
      EXPECT_EQ(grid[k].length, pairs[k].length);
    }
  }
  // Positions that are not numbers are never linked, and never break the grid.
  std::vector<Position> odd(200, Position{1, 1});
  // One such position is enough for no grid to be laid. Its distances are NaN or infinite, and
  // neither passes range >= distance.
  odd[3] = {NAN, 0};
  odd[4] = {INFINITY, 0};
  // The 198 nodes left share one point, so both lists hold 198 * 197 / 2 = 19503 links.
  EXPECT_EQ(linksInRange(odd, 10).size(), linksOverAllPairs(odd, 10).size());
}

TEST(FigureCalculator, EqualsTheReferenceOnLinksThatJoinAPairTwiceInAnyOrder) {
  // A CORE setup's wlans: each links every pair of its members, in the members' order, so a pair
  // in two wlans is joined twice and a pair may come from > to.
  std::mt19937 random(3);
  FigureCalculator calculator;
  for (int round = 0; round < 20; ++round) {
    const int n = 5 + round * 3;
    std::uniform_int_distribution<int> node(0, n - 1), size(2, 6);
    std::vector<Link> links;
    for (int wlan = 0; wlan < 4; ++wlan) {
      std::vector<int> members;
      for (int k = size(random); k > 0; --k) members.push_back(node(random));
      // Unique removes only adjacent repeats, hence the sort. A member drawn twice would otherwise
      // be linked to itself. A wlan left with one member adds no link.
      std::sort(members.begin(), members.end());
      members.erase(std::unique(members.begin(), members.end()), members.end());
      // Undoes the sorted order, so that links with from > to occur.
      std::shuffle(members.begin(), members.end(), random);
      for (size_t a = 0; a < members.size(); ++a) {
        // Lengths depend on places in the shuffled list, so a pair joined by two wlans can get two
        // different lengths: places 0 and 1 give 11, places 2 and 3 give 15.
        for (size_t b = a + 1; b < members.size(); ++b) links.push_back({members[a], members[b], 10.0 + (a + b) % 7});
      }
    }
    TopologyFigures fast;
    calculator.compute(n, links, fast);
    expectBitwiseEqual(fast, computeReferenceFigures(n, links), "wlans, round " + std::to_string(round));
  }
}
