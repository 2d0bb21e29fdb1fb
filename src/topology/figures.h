// The topology figures of one placement of nodes: neighbours, components, path lengths,
// diameters, centrality and clustering. Computed per sample by the dynamic analysis and once
// per scenario by the static analysis.
#pragma once

#include <cstddef>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "topology/links.h"

// The path figures estimated from a sample of sources, with the half-widths of their 95% intervals
// (Student t over the per-source averages, with the finite-population correction).
struct PathEstimates {
  int sources = 0;  // K
  double hops = 0, metres = 0;                     // over all ordered pairs
  double hopsConnected = NAN, metresConnected = NAN;  // over connected pairs (ratio estimates)
  double hopsHalf = NAN, metresHalf = NAN, hopsConnectedHalf = NAN, metresConnectedHalf = NAN;
  // Whether the diameters are exact (settled by bounding); otherwise they are the longest paths
  // seen, lower bounds.
  bool diametersExact = false;
};

struct TopologyFigures {
  std::vector<int> linkCounts;          // links of each node (parallel links counted)
  double averageNeighbours = 0;         // links per node: 2E / n
  int maxNeighbours = 0;
  std::vector<int> mostNeighbours;      // nodes with maxNeighbours, highest index first
  int components = 0;                   // a node without links is a component of its own
  // Path figures over the ordered pairs of distinct nodes that are connected; unreachable pairs
  // add nothing, but the averages divide by n (n - 1), and are 0 when n < 2.
  double averagePathHops = 0;
  double averagePathMetres = 0;         // each link length truncated to whole metres first
  std::int64_t connectedPairs = 0;      // ordered pairs of distinct nodes joined by a path
  std::int64_t pathHops = 0;            // hops over those pairs, in all
  std::int64_t pathMetres = 0;          // whole metres over those pairs, in all
  int diameterHops = 1;                 // at least 1, also without links
  std::int64_t diameterMetres = 0;
  std::vector<double> betweenness;      // unnormalised, each pair of endpoints counted once
  std::vector<int> centralNodes;        // nodes with the highest betweenness, highest index first
  std::vector<double> clustering;       // links among neighbours / neighbour pairs, 0 below 2
  // From a sample of sources: the path figures are estimates (averagePath* hold them too), the
  // diameters the longest paths seen from the sources (lower bounds), betweenness scaled to every
  // source. Empty for the exact figures.
  std::optional<PathEstimates> estimates;
};

// --sources K and --seed S: path figures estimated from K sources per sample; 0: every node (the
// exact figures).
struct SourceSampling {
  int sources = 0;
  std::uint64_t seed = 1;

  // Whether a placement of n nodes is sampled (K below n).
  bool samples(int n) const { return sources > 0 && sources < n; }
  bool given() const { return sources > 0; }
};

// K of nodeCount sources, uniformly without replacement, from a generator seeded with seed and key
// (a sample's own number), so that the choice depends on nothing else; ascending.
std::vector<int> sampleSources(int nodeCount, int k, std::uint64_t seed, std::uint64_t key);

// The half-width of the 95% interval of the mean of values, drawn without replacement from
// population units: t(0.975, K - 1) s / sqrt(K) sqrt((N - K) / (N - 1)); NaN below two values.
double sampledMeanHalfWidth(const std::vector<double>& values, double mean, size_t population);

// The path sums of a placement's shortest paths over the connected ordered pairs, as both
// computations gather them, and the path figures they give.
struct PathTotals {
  std::int64_t hops = 0;
  std::int64_t metres = 0;
  int maxHops = 1;
  std::int64_t maxMetres = 0;
  std::int64_t pairs = 0;
};
void setPathFigures(const PathTotals& totals, size_t nodeCount, TopologyFigures& figures);

// The figures of n nodes joined by links, in list order (as linksInRange gives them, or a CORE
// setup's wlans, which may join a pair twice): the links in compressed rows, one breadth-first
// pass per source for hop distances and centrality together; metres of all pairs by a matrix for
// few nodes, otherwise in lanes of eight sources relaxed together (one machine vector per vertex),
// and per source by a bucket queue or a heap for sampled sources and very long paths. Equal bit for bit to the Boost Graph Library's (tests/reference_figures.h). Holds its
// working arrays between calls; one per thread.
class FigureCalculator {
 public:
  // sources: the searches start from these only (ascending; fewer than the nodes), and the path
  // figures are estimates; null for the exact figures.
  void compute(int nodeCount, const std::vector<Link>& links, TopologyFigures& figures,
               const std::vector<int>* sources = nullptr);

 private:
  void buildRows(int nodeCount, const std::vector<Link>& links);
  void searchFrom(int source, PathTotals& totals, std::vector<double>& centrality);
  void metresFrom(int source, PathTotals& totals);
  void bucketSearch(int source);
  void heapSearch(int source);
  void metresOfAllPairs(PathTotals& totals);
  void metresOfEverySource(PathTotals& totals, bool renumbered);
  std::vector<int> breadthFirstOrder(std::vector<int>* labels = nullptr) const;
  int exactPaths(PathTotals& totals, std::vector<double>& betweenness);
  void renumberRows(std::vector<int>& newId);
  void restoreRows();
  // Whether every path's whole metres fit the lanes' 32-bit distances.
  bool fitsLanes() const {
    return static_cast<double>(longestArc_) * static_cast<double>(rowStart_.size()) < 1e9;
  }
  void clusteringOf(std::vector<double>& coefficients);
  void simpleClustering(std::vector<double>& coefficients);  // over distinct neighbours of any rows
  // Components by breadth-first search from each unlabelled node.
  int labelComponents();
  void estimatePaths(const std::vector<int>& sources, TopologyFigures& figures);
  // The exact diameters of a sampled placement, from the longest paths seen (lower bounds) and
  // the sources' own longest paths in hops, where at most budget more searches settle them.
  bool settleDiameters(const std::vector<int>& sources, const std::vector<int>& ownHops, size_t budget, int& hops,
                       std::int64_t& metres);
  int hopEccentricity(int source);              // leaves hops_ from source
  std::int64_t metreEccentricity(int source);   // leaves distance_ from source

  std::vector<int> rowStart_;           // arcs of v: rowStart_[v] .. rowStart_[v + 1] - 1
  std::vector<int> target_;
  std::vector<std::int64_t> metres_;    // each arc's link length in whole metres
  std::int64_t longestArc_ = 0;
  std::vector<int> queue_;              // breadth-first order
  std::vector<int> hops_;
  std::vector<size_t> paths_;           // shortest paths from the source (wrapping as the reference's)
  std::vector<double> dependency_;
  // The predecessors of the searched vertices in visiting order: those of queue_[k] end at
  // incomingEnd_[k] and start where those of queue_[k - 1] end.
  std::vector<int> incoming_;
  std::vector<int> incomingEnd_;
  std::vector<int> rowCursor_;          // per vertex: where its next arc goes while the rows fill
  std::vector<int> component_;
  std::vector<std::int64_t> distance_;  // metres from the source
  std::vector<int> bucketHead_;          // per metre round the ring: its first entry, -1 for none
  std::vector<int> entryVertex_;         // the bucket entries: a vertex and the entry after it
  std::vector<int> entryNext_;
  using HeapEntry = std::pair<std::int64_t, int>;  // metres, vertex
  std::vector<HeapEntry> heap_;
  std::vector<char> isNeighbour_;
  bool rowsAreSimple_ = true;  // ascending rows without a pair twice
  std::vector<int> newId_, oldId_;      // a node's number in renumbered rows and back, while sampled searches run
  std::vector<int> savedRowStart_;      // the rows as built, while the searches run renumbered
  std::vector<int> savedTarget_;
  std::vector<std::int64_t> savedMetres_;
  std::vector<std::int32_t> laneMetres_;  // metres_ for the lanes
  std::vector<double> matrix_;           // metres between every pair, row by row
};

// The nodes whose value equals the maximum, highest index first (an empty list for no nodes).
template <typename Value>
std::vector<int> nodesWithMaximum(const std::vector<Value>& values) {
  std::vector<int> nodes;
  Value maximum{};
  for (int v = static_cast<int>(values.size()) - 1; v >= 0; --v) {
    if (nodes.empty() || values[v] > maximum) {
      nodes.clear();
      maximum = values[v];
    }
    if (values[v] == maximum) nodes.push_back(v);
  }
  return nodes;
}
