// The per-sample figures in flat arrays: the work of the reference, in the reference's order.
#include "topology/figures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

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
constexpr std::int64_t kUnreached = std::numeric_limits<std::int64_t>::max();

}  // namespace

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
  std::vector<int>& next = incomingCount_;  // as a cursor per row while the rows fill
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
  queue_.resize(n);
  hops_.resize(n);
  paths_.resize(n);
  dependency_.resize(n);
  incoming_.resize(target_.size());
  incomingCount_.resize(n);
  distance_.resize(n);
}

// Breadth-first search from source with Brandes' path counts and dependencies, exactly as the
// reference does them: the same visiting order, the same additions in the same order.
void FigureCalculator::searchFrom(int source, PathTotals& totals, std::vector<double>& centrality) {
  const size_t n = hops_.size();
  for (size_t v = 0; v < n; ++v) {
    paths_[v] = 0;
    dependency_[v] = 0;
    hops_[v] = -1;
    incomingCount_[v] = 0;
  }
  paths_[static_cast<size_t>(source)] = 1;
  hops_[static_cast<size_t>(source)] = 0;
  size_t tail = 0;
  queue_[tail++] = source;
  for (size_t head = 0; head < tail; ++head) {
    const int v = queue_[head];
    const int next = hops_[static_cast<size_t>(v)] + 1;
    for (int arc = rowStart_[static_cast<size_t>(v)]; arc < rowStart_[static_cast<size_t>(v) + 1]; ++arc) {
      const size_t w = static_cast<size_t>(target_[static_cast<size_t>(arc)]);
      if (hops_[w] < 0) {
        hops_[w] = next;
        paths_[w] = paths_[static_cast<size_t>(v)];
        queue_[tail++] = static_cast<int>(w);
      } else if (hops_[w] == next) {
        paths_[w] += paths_[static_cast<size_t>(v)];
      } else {
        continue;
      }
      incoming_[static_cast<size_t>(rowStart_[w] + incomingCount_[w]++)] = v;
    }
  }
  for (size_t k = tail; k-- > 0;) {
    const size_t w = static_cast<size_t>(queue_[k]);
    for (int p = rowStart_[w]; p < rowStart_[w] + incomingCount_[w]; ++p) {
      const size_t v = static_cast<size_t>(incoming_[static_cast<size_t>(p)]);
      double factor = static_cast<double>(paths_[v]) / static_cast<double>(paths_[w]);
      factor *= (1.0 + dependency_[w]);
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
// longest link.
void FigureCalculator::bucketSearch(int source) {
  const size_t ring = static_cast<size_t>(longestArc_) + 1;
  if (buckets_.size() < ring) buckets_.resize(ring);
  size_t pending = 1;
  buckets_[0].push_back(source);
  size_t slot = 0;  // the bucket of distance at, round the ring
  for (std::int64_t at = 0; pending > 0; ++at, slot = slot + 1 == ring ? 0 : slot + 1) {
    std::vector<int>& bucket = buckets_[slot];
    while (!bucket.empty()) {
      const size_t v = static_cast<size_t>(bucket.back());
      bucket.pop_back();
      --pending;
      if (distance_[v] != at) continue;  // reached again later at a shorter distance
      for (int arc = rowStart_[v]; arc < rowStart_[v + 1]; ++arc) {
        const size_t w = static_cast<size_t>(target_[static_cast<size_t>(arc)]);
        const std::int64_t length = metres_[static_cast<size_t>(arc)];
        if (at + length >= distance_[w]) continue;
        distance_[w] = at + length;
        size_t into = slot + static_cast<size_t>(length);  // length < ring
        if (into >= ring) into -= ring;
        buckets_[into].push_back(static_cast<int>(w));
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

// Links among the neighbours of each node over the neighbour pairs (the rows are ascending and
// hold no pair twice).
void FigureCalculator::clusteringOf(std::vector<double>& coefficients) {
  const size_t n = rowStart_.size() - 1;
  coefficients.assign(n, 0.0);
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

void FigureCalculator::compute(int nodeCount, const std::vector<Link>& links, TopologyFigures& figures) {
  const size_t n = static_cast<size_t>(nodeCount);
  buildRows(nodeCount, links);
  figures.betweenness.assign(n, 0.0);
  component_.assign(n, -1);
  PathTotals totals;
  int components = 0;
  const bool byMatrix = n <= kMatrixUpTo;
  if (byMatrix) metresOfAllPairs(totals);
  for (int source = 0; source < nodeCount; ++source) {
    searchFrom(source, totals, figures.betweenness);
    if (component_[static_cast<size_t>(source)] < 0) {
      for (size_t k = 0; k < n; ++k) {
        if (hops_[k] >= 0) component_[k] = components;
      }
      ++components;
    }
    if (!byMatrix) metresFrom(source, totals);
  }
  for (double& value : figures.betweenness) value = value / 2.0;

  figures.linkCounts.resize(n);
  std::int64_t sum = 0;
  for (size_t v = 0; v < n; ++v) {
    figures.linkCounts[v] = rowStart_[v + 1] - rowStart_[v];
    sum += figures.linkCounts[v];
  }
  figures.averageNeighbours = n == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(n);
  figures.mostNeighbours = nodesWithMaximum(figures.linkCounts);
  figures.maxNeighbours = n == 0 ? 0 : figures.linkCounts[static_cast<size_t>(figures.mostNeighbours.front())];
  figures.components = components;
  setPathFigures(totals, n, figures);
  figures.centralNodes = nodesWithMaximum(figures.betweenness);
  clusteringOf(figures.clustering);
}
