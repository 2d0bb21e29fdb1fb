// The per-sample figures in flat arrays: the work of the reference, in the reference's order.
#include "topology/figures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <utility>

#include <boost/math/distributions/students_t.hpp>

namespace {

// Link lengths up to this many whole metres are searched with a bucket per metre, from this
// many nodes on; a binary heap serves the rest (for few nodes, sweeping the empty buckets up to
// the farthest node costs more than the heap).
constexpr std::int64_t kLongestBucketedArc = 1 << 16;
constexpr size_t kBucketsFrom = 128;
// Up to this many nodes all the metre distances of a sample come from one Floyd-Warshall pass
// over a matrix, cheaper for few nodes than a search per source. Whole metres are exact in a
// double far beyond any path a scenario holds.
constexpr size_t kMatrixUpTo = 160;
// From this many nodes on the exact searches run over rows renumbered for locality.
constexpr size_t kRenumberFrom = 1024;
constexpr std::int64_t kUnreached = std::numeric_limits<std::int64_t>::max();
// Searches beyond the sampled ones that may go into settling a sample's diameters.
constexpr size_t kSettlingSearches = 512;

// The 0.975 quantile of Student's t with the degrees of freedom.
double studentQuantile(size_t degrees) {
  return boost::math::quantile(boost::math::students_t(static_cast<double>(degrees)), 0.975);
}

}  // namespace

double sampledMeanHalfWidth(const std::vector<double>& values, double mean, size_t population) {
  if (values.size() < 2) return NAN;
  const double k = static_cast<double>(values.size());
  const double fpc = std::sqrt((static_cast<double>(population) - k) / (static_cast<double>(population) - 1));
  double squares = 0;
  for (double value : values) squares += (value - mean) * (value - mean);
  return studentQuantile(values.size() - 1) * std::sqrt(squares / (k - 1)) / std::sqrt(k) * fpc;
}

std::vector<int> sampleSources(int nodeCount, int k, std::uint64_t seed, std::uint64_t key) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32)};
  std::mt19937_64 random(sequence);
  std::vector<int> nodes(static_cast<size_t>(nodeCount));
  for (int v = 0; v < nodeCount; ++v) nodes[static_cast<size_t>(v)] = v;
  const size_t take = static_cast<size_t>(std::min(k, nodeCount));
  for (size_t i = 0; i < take; ++i) {  // a partial Fisher-Yates shuffle, the draw by hand
    const size_t j = i + static_cast<size_t>(random() % (nodes.size() - i));
    std::swap(nodes[i], nodes[j]);
  }
  nodes.resize(take);
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

void setPathFigures(const PathTotals& totals, size_t nodeCount, TopologyFigures& figures) {
  const double orderedPairs = static_cast<double>(nodeCount) * (static_cast<double>(nodeCount) - 1);
  figures.averagePathHops = nodeCount >= 2 ? static_cast<double>(totals.hops) / orderedPairs : 0;
  figures.averagePathMetres = nodeCount >= 2 ? static_cast<double>(totals.metres) / orderedPairs : 0;
  figures.diameterHops = totals.maxHops;
  figures.diameterMetres = totals.maxMetres;
  figures.connectedPairs = totals.pairs;
  figures.pathHops = totals.hops;
  figures.pathMetres = totals.metres;
}

void FigureCalculator::buildRows(int nodeCount, const std::vector<Link>& links) {
  const size_t n = static_cast<size_t>(nodeCount);
  rowStart_.assign(n + 1, 0);
  for (const Link& link : links) {
    ++rowStart_[static_cast<size_t>(link.from) + 1];
    ++rowStart_[static_cast<size_t>(link.to) + 1];
  }
  for (size_t v = 0; v < n; ++v) rowStart_[v + 1] += rowStart_[v];
  target_.resize(2 * links.size());
  metres_.resize(2 * links.size());
  std::vector<int>& next = rowCursor_;
  next.assign(rowStart_.begin(), rowStart_.end() - 1);
  // Each vertex's arcs in link order, as the reference's adjacency list holds them.
  for (const Link& link : links) {
    const std::int64_t whole = static_cast<std::int64_t>(link.length);
    const size_t a = static_cast<size_t>(next[static_cast<size_t>(link.from)]++);
    const size_t b = static_cast<size_t>(next[static_cast<size_t>(link.to)]++);
    target_[a] = link.to;
    target_[b] = link.from;
    metres_[a] = metres_[b] = whole;
  }
  longestArc_ = metres_.empty() ? 0 : *std::max_element(metres_.begin(), metres_.end());
  // Links from < to in strictly ascending order hold no pair twice, and make ascending rows.
  rowsAreSimple_ = std::is_sorted(links.begin(), links.end(), [](const Link& a, const Link& b) {
    return a.from < b.from || (a.from == b.from && a.to <= b.to);
  }) && std::all_of(links.begin(), links.end(), [](const Link& link) { return link.from < link.to; });
  for (size_t k = 1; rowsAreSimple_ && k < links.size(); ++k) {
    rowsAreSimple_ = links[k].from != links[k - 1].from || links[k].to != links[k - 1].to;
  }
  queue_.resize(n + 1);  // a search writes one past its last vertex
  hops_.resize(n);
  paths_.resize(n);
  incomingEnd_.resize(n);
  dependency_.resize(n);
  incoming_.resize(target_.size());
  distance_.resize(n);
}

// Breadth-first search from source with Brandes' path counts and dependencies, exactly as the
// reference does them: the same visiting order, and each vertex's dependency made of the same
// additions in the same order (its successors' shares, latest visited first).
// A vertex's paths are pulled from its predecessors when it leaves the queue, while its row also
// finds the vertices of the next level: one pass over each row, and the predecessors written one
// after another in visiting order rather than scattered over the rows. Path counts are whole
// numbers, so the order of their sums does not matter; which of a vertex's predecessors comes
// first does not either (each gets one share of it).
void FigureCalculator::searchFrom(int source, PathTotals& totals, std::vector<double>& centrality) {
  constexpr size_t kRowsAhead = 8;
  std::fill(hops_.begin(), hops_.end(), -1);
  std::fill(dependency_.begin(), dependency_.end(), 0.0);
  hops_[static_cast<size_t>(source)] = 0;
  paths_[static_cast<size_t>(source)] = 1;
  size_t tail = 0;
  queue_[tail++] = source;
  size_t predecessors = 0;
  for (size_t head = 0; head < tail; ++head) {
    const size_t w = static_cast<size_t>(queue_[head]);
    // The row of a vertex a few places on, fetched ahead: rows are read in visiting order.
    if (head + kRowsAhead < tail) __builtin_prefetch(target_.data() + rowStart_[static_cast<size_t>(queue_[head + kRowsAhead])]);
    // The source has no predecessor: no hop count is -2 (the unreached ones are -1).
    const int previous = head == 0 ? -2 : hops_[w] - 1, next = hops_[w] + 1;
    size_t paths = 0;
    const int* const rowEnd = target_.data() + rowStart_[w + 1];
    for (const int* arc = target_.data() + rowStart_[w]; arc != rowEnd; ++arc) {
      const size_t u = static_cast<size_t>(*arc);
      const int hops = hops_[u];
      const bool fresh = hops < 0;
      queue_[tail] = static_cast<int>(u);
      tail += fresh;
      hops_[u] = fresh ? next : hops;
      // Masks, not branches: whether a neighbour is new, or one hop nearer the source, follows
      // no pattern a branch predictor could learn.
      const size_t before = static_cast<size_t>(hops == previous);
      paths += paths_[u] & (0 - before);
      incoming_[predecessors] = static_cast<int>(u);
      predecessors += before;
    }
    if (head > 0) paths_[w] = paths;
    incomingEnd_[head] = static_cast<int>(predecessors);
  }
  for (size_t k = tail; k-- > 0;) {
    const size_t w = static_cast<size_t>(queue_[k]);
    const double through = static_cast<double>(paths_[w]);
    const double beyond = 1.0 + dependency_[w];
    for (int p = k == 0 ? 0 : incomingEnd_[k - 1]; p < incomingEnd_[k]; ++p) {
      const size_t v = static_cast<size_t>(incoming_[static_cast<size_t>(p)]);
      double factor = static_cast<double>(paths_[v]) / through;
      factor *= beyond;
      dependency_[v] = dependency_[v] + factor;
    }
    if (static_cast<int>(w) != source) {
      centrality[w] += dependency_[w];
      ++totals.pairs;
    }
    totals.hops += hops_[w];
    totals.maxHops = std::max(totals.maxHops, hops_[w]);
  }
}

// Shortest paths in whole metres from source over the vertices the last search reached: a
// bucket queue (a bucket per metre, reused round the ring) for short links, a heap otherwise.
void FigureCalculator::metresFrom(int source, PathTotals& totals) {
  for (std::int64_t& d : distance_) d = kUnreached;
  distance_[static_cast<size_t>(source)] = 0;
  if (longestArc_ <= kLongestBucketedArc && distance_.size() >= kBucketsFrom) {
    bucketSearch(source);
  } else {
    heapSearch(source);
  }
  for (size_t v = 0; v < distance_.size(); ++v) {
    if (hops_[v] < 0) continue;
    totals.metres += distance_[v];
    totals.maxMetres = std::max(totals.maxMetres, distance_[v]);
  }
}

// Dial's search: a bucket per metre of distance, reused round a ring one longer than the
// longest link. A bucket is a list threaded through one pool of entries: a vertex is settled
// once, so each arc adds at most one entry. The order within a bucket changes no distance.
void FigureCalculator::bucketSearch(int source) {
  const size_t ring = static_cast<size_t>(longestArc_) + 1;
  bucketHead_.assign(ring, -1);
  entryVertex_.resize(target_.size() + 1);
  entryNext_.resize(target_.size() + 1);
  int* const head = bucketHead_.data();
  int* const vertexOf = entryVertex_.data();
  int* const nextOf = entryNext_.data();
  std::int64_t* const distance = distance_.data();
  const int* const rowStart = rowStart_.data();
  const int* const target = target_.data();
  const std::int64_t* const metres = metres_.data();
  int entries = 0;
  vertexOf[entries] = source;
  nextOf[entries] = -1;
  head[0] = entries++;
  size_t pending = 1;
  size_t slot = 0;  // the bucket of distance at, round the ring
  for (std::int64_t at = 0; pending > 0; ++at, slot = slot + 1 == ring ? 0 : slot + 1) {
    while (head[slot] >= 0) {
      const int entry = head[slot];
      head[slot] = nextOf[entry];
      --pending;
      const size_t v = static_cast<size_t>(vertexOf[entry]);
      if (distance[v] != at) continue;  // reached again later at a shorter distance
      for (int arc = rowStart[v]; arc < rowStart[v + 1]; ++arc) {
        const size_t w = static_cast<size_t>(target[arc]);
        const std::int64_t length = metres[arc];
        if (at + length >= distance[w]) continue;
        distance[w] = at + length;
        size_t into = slot + static_cast<size_t>(length);  // length < ring
        if (into >= ring) into -= ring;
        vertexOf[entries] = static_cast<int>(w);
        nextOf[entries] = head[into];
        head[into] = entries++;
        ++pending;
      }
    }
  }
}

// Dijkstra's search with a binary heap, for few nodes or very long links.
void FigureCalculator::heapSearch(int source) {
  const auto later = std::greater<HeapEntry>();
  heap_.clear();
  heap_.push_back({0, source});
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const auto [at, v] = heap_.back();
    heap_.pop_back();
    if (distance_[static_cast<size_t>(v)] != at) continue;
    for (int arc = rowStart_[static_cast<size_t>(v)]; arc < rowStart_[static_cast<size_t>(v) + 1]; ++arc) {
      const size_t w = static_cast<size_t>(target_[static_cast<size_t>(arc)]);
      const std::int64_t through = at + metres_[static_cast<size_t>(arc)];
      if (through >= distance_[w]) continue;
      distance_[w] = through;
      heap_.push_back({through, static_cast<int>(w)});
      std::push_heap(heap_.begin(), heap_.end(), later);
    }
  }
}

namespace {

// Metre distances of kLanes sources at once, one lane each: a vertex's distances as one vector.
constexpr int kLanes = 8;
typedef std::int32_t LaneMetres __attribute__((vector_size(kLanes * sizeof(std::int32_t))));
// A vertex's lanes lie in a flat array of distances, copied in and out: an allocator aligns no
// further than the build's own vectors, and a wider clone may run.
constexpr std::int32_t kFar = std::numeric_limits<std::int32_t>::max() / 2;  // unreached; far + a link stays put

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define MANETSTAT_WIDEST_VECTORS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define MANETSTAT_WIDEST_VECTORS
#endif

// Rounds of relaxation from the vertices whose distances fell in the round before, until none
// falls: every lane's shortest whole-metre distances, whatever the order (they are exact).
MANETSTAT_WIDEST_VECTORS
void relaxLanes(const int* rowStart, const int* target, const std::int32_t* metres, std::int32_t* distance,
                std::vector<int>& active, std::vector<int>& next, char* queued) {
  while (!active.empty()) {
    next.clear();
    for (const int v : active) queued[v] = 0;
    for (const int v : active) {
      LaneMetres from;
      std::memcpy(&from, distance + static_cast<size_t>(v) * kLanes, sizeof from);
      const int rowEnd = rowStart[v + 1];  // read once: the distances written might alias the rows
      for (int arc = rowStart[v]; arc < rowEnd; ++arc) {
        const int w = target[arc];
        const LaneMetres through = from + metres[arc];
        LaneMetres before;
        std::memcpy(&before, distance + static_cast<size_t>(w) * kLanes, sizeof before);
        const LaneMetres fell = through < before;
        // Whether any lane fell, the lanes' masks read as whole words.
        std::uint64_t words[sizeof fell / sizeof(std::uint64_t)];
        std::memcpy(words, &fell, sizeof fell);
        std::uint64_t any = 0;
        for (const std::uint64_t word : words) any |= word;
        if (any == 0) continue;
        const LaneMetres after = fell ? through : before;
        std::memcpy(distance + static_cast<size_t>(w) * kLanes, &after, sizeof after);
        if (!queued[w]) {
          queued[w] = 1;
          next.push_back(w);
        }
      }
    }
    active.swap(next);
  }
}

}  // namespace

// Every node once, component by component (from its lowest node), each in breadth-first order:
// neighbours close together. labels, when given (n entries), gets each node's component.
std::vector<int> FigureCalculator::breadthFirstOrder(std::vector<int>* labels) const {
  const size_t n = rowStart_.size() - 1;
  std::vector<int> order;
  order.reserve(n);
  std::vector<char> seen(n, 0);
  int component = 0;
  for (size_t start = 0; start < n; ++start) {
    if (seen[start]) continue;
    seen[start] = 1;
    const size_t first = order.size();
    order.push_back(static_cast<int>(start));
    for (size_t head = first; head < order.size(); ++head) {
      const size_t v = static_cast<size_t>(order[head]);
      for (int arc = rowStart_[v]; arc < rowStart_[v + 1]; ++arc) {
        const size_t w = static_cast<size_t>(target_[static_cast<size_t>(arc)]);
        if (!seen[w]) seen[w] = 1, order.push_back(static_cast<int>(w));
      }
    }
    if (labels) {
      for (size_t k = first; k < order.size(); ++k) (*labels)[static_cast<size_t>(order[k])] = component;
    }
    ++component;
  }
  return order;
}

// The metre sums and the longest path of every source, kLanes sources at a time in breadth-first
// order (neighbouring sources share most of their relaxations).
void FigureCalculator::metresOfEverySource(PathTotals& totals, bool renumbered) {
  const size_t n = rowStart_.size() - 1;
  std::vector<int> order(n);  // rows renumbered in breadth-first order are in it already
  if (renumbered) {
    std::iota(order.begin(), order.end(), 0);
  } else {
    order = breadthFirstOrder();
  }
  laneMetres_.assign(metres_.begin(), metres_.end());
  std::vector<std::int32_t> distance(n * kLanes);
  std::vector<int> active, next;
  std::vector<char> queued(n, 0);
  for (size_t first = 0; first < n; first += kLanes) {
    std::fill(distance.begin(), distance.end(), kFar);
    active.clear();
    const size_t lanes = std::min(n - first, static_cast<size_t>(kLanes));
    for (size_t k = 0; k < lanes; ++k) {
      const size_t source = static_cast<size_t>(order[first + k]);
      distance[source * kLanes + k] = 0;
      if (!queued[source]) queued[source] = 1, active.push_back(static_cast<int>(source));
    }
    relaxLanes(rowStart_.data(), target_.data(), laneMetres_.data(), distance.data(), active, next, queued.data());
    for (size_t v = 0; v < n; ++v) {
      for (size_t k = 0; k < lanes; ++k) {
        const std::int64_t d = distance[v * kLanes + k];
        if (d == kFar) continue;
        totals.metres += d;
        totals.maxMetres = std::max(totals.maxMetres, d);
      }
    }
  }
}

// All the metre distances at once, then the totals over the pairs that are connected.
void FigureCalculator::metresOfAllPairs(PathTotals& totals) {
  const size_t n = rowStart_.size() - 1;
  matrix_.assign(n * n, INFINITY);
  for (size_t v = 0; v < n; ++v) {
    matrix_[v * n + v] = 0;
    for (int arc = rowStart_[v]; arc < rowStart_[v + 1]; ++arc) {
      double& d = matrix_[v * n + static_cast<size_t>(target_[static_cast<size_t>(arc)])];
      d = std::min(d, static_cast<double>(metres_[static_cast<size_t>(arc)]));
    }
  }
  for (size_t k = 0; k < n; ++k) {
    const double* through = &matrix_[k * n];
    for (size_t i = 0; i < n; ++i) {
      double* row = &matrix_[i * n];
      const double toK = row[k];
      if (toK == INFINITY) continue;
      for (size_t j = 0; j < n; ++j) row[j] = std::min(row[j], toK + through[j]);
    }
  }
  for (const double d : matrix_) {
    if (d == INFINITY) continue;
    const auto whole = static_cast<std::int64_t>(d);
    totals.metres += whole;
    totals.maxMetres = std::max(totals.maxMetres, whole);
  }
}

// Links among the distinct neighbours of each node over their pairs. Rows that are ascending and
// hold no pair twice (linksInRange's links) are read as they are; others (a CORE setup's wlans
// may join a pair twice) are sorted and made distinct first, as the reference does.
void FigureCalculator::clusteringOf(std::vector<double>& coefficients) {
  const size_t n = rowStart_.size() - 1;
  coefficients.assign(n, 0.0);
  if (!rowsAreSimple_) {
    simpleClustering(coefficients);
    return;
  }
  isNeighbour_.assign(n, 0);
  for (size_t v = 0; v < n; ++v) {
    const int first = rowStart_[v], last = rowStart_[v + 1];
    const double degree = static_cast<double>(last - first);
    if (last - first < 2) continue;
    for (int a = first; a < last; ++a) isNeighbour_[static_cast<size_t>(target_[static_cast<size_t>(a)])] = 1;
    std::int64_t linksAmong = 0;
    for (int a = first; a < last; ++a) {
      const size_t p = static_cast<size_t>(target_[static_cast<size_t>(a)]);
      for (int b = rowStart_[p]; b < rowStart_[p + 1]; ++b) {
        const size_t q = static_cast<size_t>(target_[static_cast<size_t>(b)]);
        linksAmong += (q > p && isNeighbour_[q]) ? 1 : 0;
      }
    }
    for (int a = first; a < last; ++a) isNeighbour_[static_cast<size_t>(target_[static_cast<size_t>(a)])] = 0;
    coefficients[v] = static_cast<double>(linksAmong) / (degree * (degree - 1) / 2);
  }
}

void FigureCalculator::simpleClustering(std::vector<double>& coefficients) {
  const size_t n = rowStart_.size() - 1;
  std::vector<std::vector<int>> neighbours(n);
  for (size_t v = 0; v < n; ++v) {
    neighbours[v].assign(target_.begin() + rowStart_[v], target_.begin() + rowStart_[v + 1]);
    std::sort(neighbours[v].begin(), neighbours[v].end());
    neighbours[v].erase(std::unique(neighbours[v].begin(), neighbours[v].end()), neighbours[v].end());
  }
  isNeighbour_.assign(n, 0);
  for (size_t v = 0; v < n; ++v) {
    const std::vector<int>& around = neighbours[v];
    if (around.size() < 2) continue;
    for (int w : around) isNeighbour_[static_cast<size_t>(w)] = 1;
    std::int64_t linksAmong = 0;
    for (int p : around) {
      for (int q : neighbours[static_cast<size_t>(p)]) linksAmong += (q > p && isNeighbour_[static_cast<size_t>(q)]) ? 1 : 0;
    }
    for (int w : around) isNeighbour_[static_cast<size_t>(w)] = 0;
    const double degree = static_cast<double>(around.size());
    coefficients[v] = static_cast<double>(linksAmong) / (degree * (degree - 1) / 2);
  }
}

int FigureCalculator::labelComponents() {
  component_.assign(rowStart_.size() - 1, -1);
  breadthFirstOrder(&component_);
  int components = 0;
  for (int label : component_) components = std::max(components, label + 1);
  return components;
}

// The searches from the sampled sources: each source's own path sums, then the estimates and
// their intervals.
void FigureCalculator::estimatePaths(const std::vector<int>& sources, TopologyFigures& figures) {
  const size_t n = rowStart_.size() - 1;
  const double k = static_cast<double>(sources.size());
  PathTotals seen;
  std::vector<double> hops, metres, reach;
  std::vector<int> ownHops;  // each source's eccentricity in hops
  for (int source : sources) {
    PathTotals own;
    own.maxHops = 0;
    searchFrom(source, own, figures.betweenness);
    metresFrom(source, own);
    hops.push_back(static_cast<double>(own.hops));
    metres.push_back(static_cast<double>(own.metres));
    reach.push_back(static_cast<double>(own.pairs));
    ownHops.push_back(own.maxHops);
    seen.maxHops = std::max(seen.maxHops, own.maxHops);
    seen.maxMetres = std::max(seen.maxMetres, own.maxMetres);
  }
  // Every source's dependencies stand for n / K sources; each pair of endpoints counts once.
  for (double& value : figures.betweenness) value = value * (static_cast<double>(n) / k) / 2.0;
  PathEstimates estimates;
  estimates.sources = static_cast<int>(sources.size());
  const double others = static_cast<double>(n) - 1;
  // Per source s the average over the other nodes; their mean estimates the mean over all sources.
  const auto interval = [&](const std::vector<double>& values, double mean) { return sampledMeanHalfWidth(values, mean, n); };
  std::vector<double> perSourceHops, perSourceMetres;
  for (size_t s = 0; s < sources.size(); ++s) {
    perSourceHops.push_back(hops[s] / others);
    perSourceMetres.push_back(metres[s] / others);
  }
  const auto mean = [&](const std::vector<double>& values) {
    double sum = 0;
    for (double value : values) sum += value;
    return sum / k;
  };
  estimates.hops = mean(perSourceHops);
  estimates.metres = mean(perSourceMetres);
  estimates.hopsHalf = interval(perSourceHops, estimates.hops);
  estimates.metresHalf = interval(perSourceMetres, estimates.metres);
  // Over connected pairs: the ratio of the sums, its interval from the residuals d_s = x_s - R r_s
  // over the mean reach.
  const double reached = mean(reach);
  const auto ratio = [&](const std::vector<double>& values, double& half) -> double {
    if (reached == 0) return NAN;
    const double r = mean(values) / reached;
    std::vector<double> residuals;
    for (size_t s = 0; s < values.size(); ++s) residuals.push_back(values[s] - r * reach[s]);
    half = interval(residuals, 0) / reached;
    return r;
  };
  estimates.hopsConnected = ratio(hops, estimates.hopsConnectedHalf);
  estimates.metresConnected = ratio(metres, estimates.metresConnectedHalf);
  figures.averagePathHops = estimates.hops;
  figures.averagePathMetres = estimates.metres;
  figures.diameterHops = seen.maxHops;
  figures.diameterMetres = seen.maxMetres;
  estimates.diametersExact =
      settleDiameters(sources, ownHops, kSettlingSearches, figures.diameterHops, figures.diameterMetres);
  figures.estimates = estimates;
}

int FigureCalculator::hopEccentricity(int source) {
  std::fill(hops_.begin(), hops_.end(), -1);
  hops_[static_cast<size_t>(source)] = 0;
  size_t tail = 0;
  queue_[tail++] = source;
  for (size_t head = 0; head < tail; ++head) {
    const size_t v = static_cast<size_t>(queue_[head]);
    for (int arc = rowStart_[v]; arc < rowStart_[v + 1]; ++arc) {
      const size_t w = static_cast<size_t>(target_[static_cast<size_t>(arc)]);
      if (hops_[w] < 0) hops_[w] = hops_[v] + 1, queue_[tail++] = static_cast<int>(w);
    }
  }
  return hops_[static_cast<size_t>(queue_[tail - 1])];
}

std::int64_t FigureCalculator::metreEccentricity(int source) {
  std::fill(distance_.begin(), distance_.end(), kUnreached);
  distance_[static_cast<size_t>(source)] = 0;
  if (longestArc_ <= kLongestBucketedArc && distance_.size() >= kBucketsFrom) {
    bucketSearch(source);
  } else {
    heapSearch(source);
  }
  std::int64_t farthest = 0;
  for (const std::int64_t d : distance_) {
    if (d != kUnreached) farthest = std::max(farthest, d);
  }
  return farthest;
}

// Per component, from a centre c (its source of the smallest eccentricity, or its first node): two
// nodes at most t from c are at most 2t apart, so once the largest eccentricity found reaches twice
// the distance from c of every node whose eccentricity is not yet known, it is the diameter (the
// fringe bound of iFUB; the same over whole metres). Components too small to beat the bound are
// passed over.
bool FigureCalculator::settleDiameters(const std::vector<int>& sources, const std::vector<int>& ownHops, size_t budget,
                                       int& hops, std::int64_t& metres) {
  const size_t n = rowStart_.size() - 1;
  // Over renumbered rows, everything in the nodes' own order: the components by their lowest node,
  // each one's nodes ascending, ties in distance to the higher node first.
  const auto numberOf = [&](size_t node) { return newId_.empty() ? static_cast<int>(node) : newId_[node]; };
  const auto nodeOf = [&](int v) { return oldId_.empty() ? v : oldId_[static_cast<size_t>(v)]; };
  std::vector<std::vector<int>> members;
  std::vector<int> labelOf(n, -1);  // component_ label -> its place in members
  for (size_t node = 0; node < n; ++node) {
    const int v = numberOf(node);
    int& label = labelOf[static_cast<size_t>(component_[static_cast<size_t>(v)])];
    if (label < 0) label = static_cast<int>(members.size()), members.emplace_back();
    members[static_cast<size_t>(label)].push_back(v);
  }
  std::vector<int> centre(members.size(), -1);
  std::vector<int> centreHops(members.size(), 0);
  for (size_t s = 0; s < sources.size(); ++s) {
    const size_t label = static_cast<size_t>(labelOf[static_cast<size_t>(component_[static_cast<size_t>(sources[s])])]);
    if (centre[label] < 0 || ownHops[s] < centreHops[label]) {
      centre[label] = sources[s], centreHops[label] = ownHops[s];
    }
  }
  std::int64_t longest = 0;  // the longest path seen, in hops and then in metres
  size_t searches = 0;
  // One kind of distance: eccentricity(v) and the distances from the centre, left by it in at.
  const auto settle = [&](auto eccentricity, const auto& at, std::int64_t nodeBound, std::int64_t& found) {
    for (size_t label = 0; label < members.size(); ++label) {
      const std::vector<int>& nodes = members[label];
      if (static_cast<std::int64_t>(nodes.size() - 1) * nodeBound <= found) continue;
      const int c = centre[label] >= 0 ? centre[label] : nodes.front();
      if (searches++ == budget) return false;
      found = std::max(found, eccentricity(c));
      std::vector<std::pair<std::int64_t, int>> fringe;  // distance from c, node
      for (int v : nodes) fringe.push_back({at[static_cast<size_t>(v)], nodeOf(v)});
      std::sort(fringe.begin(), fringe.end(), std::greater<>());
      for (size_t k = 0; k < fringe.size() && found < 2 * fringe[k].first; ++k) {
        if (searches++ == budget) return false;
        found = std::max(found, eccentricity(numberOf(static_cast<size_t>(fringe[k].second))));
      }
    }
    return true;
  };
  longest = hops;
  const bool hopsSettled = settle([&](int v) { return static_cast<std::int64_t>(hopEccentricity(v)); }, hops_, 1, longest);
  hops = static_cast<int>(std::max<std::int64_t>(hops, longest));
  if (!hopsSettled) return false;
  longest = metres;
  const bool metresSettled = settle([&](int v) { return metreEccentricity(v); }, distance_, longestArc_, longest);
  metres = std::max(metres, longest);
  return metresSettled;
}

// The rows renumbered in breadth-first order (newId: each node's new number), the rows as they
// were kept in the saved arrays; restoreRows swaps them back.
void FigureCalculator::renumberRows(std::vector<int>& newId) {
  const size_t n = rowStart_.size() - 1;
  const std::vector<int> order = breadthFirstOrder();
  newId.assign(n, 0);
  for (size_t k = 0; k < n; ++k) newId[static_cast<size_t>(order[k])] = static_cast<int>(k);
  savedRowStart_.assign(n + 1, 0);
  savedTarget_.resize(target_.size());
  savedMetres_.resize(metres_.size());
  size_t at = 0;
  for (size_t k = 0; k < n; ++k) {
    const size_t v = static_cast<size_t>(order[k]);
    for (int arc = rowStart_[v]; arc < rowStart_[v + 1]; ++arc, ++at) {  // each row's arcs in their order
      savedTarget_[at] = newId[static_cast<size_t>(target_[static_cast<size_t>(arc)])];
      savedMetres_[at] = metres_[static_cast<size_t>(arc)];
    }
    savedRowStart_[k + 1] = static_cast<int>(at);
  }
  restoreRows();
}

void FigureCalculator::restoreRows() {
  rowStart_.swap(savedRowStart_);
  target_.swap(savedTarget_);
  metres_.swap(savedMetres_);
}

// Searches from every node in turn, in the nodes' order: hop and metre sums and betweenness; the
// components counted. From kRenumberFrom nodes on, the searches run over the rows renumbered in
// breadth-first order, so that a search's neighbours lie close in memory: each search visits the
// same arcs in the same order under other numbers, so every sum is made of the same terms in the
// same order.
int FigureCalculator::exactPaths(PathTotals& totals, std::vector<double>& betweenness) {
  const size_t n = rowStart_.size() - 1;
  const bool byMatrix = n <= kMatrixUpTo;
  if (byMatrix) metresOfAllPairs(totals);
  const bool lanes = !byMatrix && fitsLanes();
  std::vector<int> newId;
  if (n >= kRenumberFrom) renumberRows(newId);
  const int components = labelComponents();
  std::vector<double> centrality(n, 0.0);
  for (size_t source = 0; source < n; ++source) {
    const int at = newId.empty() ? static_cast<int>(source) : newId[source];
    searchFrom(at, totals, centrality);
    if (!byMatrix && !lanes) metresFrom(at, totals);
  }
  if (lanes) metresOfEverySource(totals, !newId.empty());
  for (size_t v = 0; v < n; ++v) betweenness[v] = centrality[newId.empty() ? v : static_cast<size_t>(newId[v])];
  if (!newId.empty()) restoreRows();
  return components;
}

void FigureCalculator::compute(int nodeCount, const std::vector<Link>& links, TopologyFigures& figures,
                               const std::vector<int>* sources) {
  const size_t n = static_cast<size_t>(nodeCount);
  buildRows(nodeCount, links);
  figures.betweenness.assign(n, 0.0);
  figures.estimates.reset();
  component_.assign(n, -1);
  PathTotals totals;
  int components = 0;
  if (sources != nullptr) {
    // From kRenumberFrom nodes on, over rows renumbered for locality (see exactPaths).
    std::vector<int> searched = *sources;
    if (n >= kRenumberFrom) {
      renumberRows(newId_);
      oldId_.assign(n, 0);
      for (size_t node = 0; node < n; ++node) oldId_[static_cast<size_t>(newId_[node])] = static_cast<int>(node);
      for (int& source : searched) source = newId_[static_cast<size_t>(source)];
    }
    components = labelComponents();
    estimatePaths(searched, figures);
    if (!newId_.empty()) {
      const std::vector<double> renumbered = figures.betweenness;
      for (size_t node = 0; node < n; ++node) figures.betweenness[node] = renumbered[static_cast<size_t>(newId_[node])];
      restoreRows();
      newId_.clear();
      oldId_.clear();
    }
    // The connected pairs are known exactly from the components.
    std::vector<std::int64_t> sizes(static_cast<size_t>(components), 0);
    for (int label : component_) ++sizes[static_cast<size_t>(label)];
    figures.connectedPairs = 0;
    for (std::int64_t size : sizes) figures.connectedPairs += size * (size - 1);
  } else {
    components = exactPaths(totals, figures.betweenness);
    for (double& value : figures.betweenness) value = value / 2.0;
  }

  figures.linkCounts.resize(n);
  std::int64_t sum = 0;
  for (size_t v = 0; v < n; ++v) {
    figures.linkCounts[v] = rowStart_[v + 1] - rowStart_[v];
    sum += figures.linkCounts[v];
  }
  figures.averageNeighbours = n == 0 ? NAN : static_cast<double>(sum) / static_cast<double>(n);
  figures.mostNeighbours = nodesWithMaximum(figures.linkCounts);
  figures.maxNeighbours = n == 0 ? 0 : figures.linkCounts[static_cast<size_t>(figures.mostNeighbours.front())];
  figures.components = components;
  if (sources == nullptr) setPathFigures(totals, n, figures);
  figures.centralNodes = nodesWithMaximum(figures.betweenness);
  clusteringOf(figures.clustering);
}
