// The from-scratch program a researcher fluent in C++ would write for the per-sample figures, as
// the yardstick of how fast this work goes on a machine: positions as the shared bench writes
// them ("n samples side range", then "t x1 y1 x2 y2 ..." per sample), the unit-disk graph from a
// grid of range-wide cells, adjacency in flat arrays, per source one breadth-first pass with
// Brandes' path counts and dependencies and one bucket-queue pass for whole metres; clustering and
// components; sources split over threads. Prints the median seconds per sample and checksums.
//   limit_program POSITIONS [THREADS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The neighbours of v are target[start[v]] up to, but not including, target[start[v + 1]], with
// the link lengths at the same indices in metres. start therefore holds one entry more than there
// are nodes, and a node without links has two equal bounds.
struct Graph {
  std::vector<int> start, target;
  std::vector<std::int64_t> metres;
};

Graph unitDisk(const std::vector<double>& x, const std::vector<double>& y, double range) {
  const size_t n = x.size();
  // Starting from 0 moves the grid's origin only for negative coordinates. The offsets are then
  // never negative, so the casts to long below round down.
  double minX = 0, minY = 0;
  for (size_t v = 0; v < n; ++v) minX = std::min(minX, x[v]), minY = std::min(minY, y[v]);
  std::vector<std::vector<int>> cells;
  std::vector<long> cellOf(n);
  long columns = 1, rows = 1;
  for (size_t v = 0; v < n; ++v) {
    // With range 250 and minX 0, a node at x 600 falls in column 2, so at least 3 columns are
    // needed.
    columns = std::max(columns, static_cast<long>((x[v] - minX) / range) + 1);
    rows = std::max(rows, static_cast<long>((y[v] - minY) / range) + 1);
  }
  cells.resize(static_cast<size_t>(columns * rows));
  for (size_t v = 0; v < n; ++v) {
    const long cx = static_cast<long>((x[v] - minX) / range), cy = static_cast<long>((y[v] - minY) / range);
    cells[static_cast<size_t>(cy * columns + cx)].push_back(static_cast<int>(v));
    cellOf[v] = cy * columns + cx;
  }
  std::vector<std::vector<std::pair<int, std::int64_t>>> around(n);
  for (size_t v = 0; v < n; ++v) {
    const long cx = cellOf[v] % columns, cy = cellOf[v] / columns;
    // Cells are as wide as the range, so two linked nodes are at most one cell apart in each
    // direction, and nine cells hold every candidate.
    for (long dy = -1; dy <= 1; ++dy)
      for (long dx = -1; dx <= 1; ++dx) {
        const long ax = cx + dx, ay = cy + dy;
        if (ax < 0 || ay < 0 || ax >= columns || ay >= rows) continue;
        for (int w : cells[static_cast<size_t>(ay * columns + ax)]) {
          if (static_cast<size_t>(w) == v) continue;
          const double d = std::hypot(x[v] - x[w], y[v] - y[w]);
          // A node exactly at the range is linked. The length is cut to whole metres: 249.9
          // becomes 249, and anything under one metre becomes 0, a length the bucket pass must
          // cope with.
          if (d <= range) around[v].push_back({w, static_cast<std::int64_t>(d)});
        }
      }
  }
  Graph g;
  g.start.push_back(0);
  for (size_t v = 0; v < n; ++v) {
    for (auto [w, m] : around[v]) g.target.push_back(w), g.metres.push_back(m);
    g.start.push_back(static_cast<int>(g.target.size()));
  }
  return g;
}

// Each thread fills its own Totals, and main adds them up after the join. The sums run over
// ordered pairs, since a pair of connected nodes is met once from either end.
struct Totals {
  std::int64_t hops = 0, metres = 0, pairs = 0, maxHops = 0, maxMetres = 0;
  std::vector<double> centrality;
};

// Handles the sources first, first + step, first + 2 * step and so on: with 3 threads, thread 1
// takes 1, 4, 7. The graph is only read and totals belongs to one call, so the threads need no
// lock.
void searches(const Graph& g, size_t n, size_t first, size_t step, Totals& totals) {
  // incoming borrows the graph's layout: the predecessors of w are among its neighbours, so they
  // fit in the slots from start[w] on, and incomingCount[w] says how many are in use.
  std::vector<int> hops(n), queue(n), incoming(g.target.size()), incomingCount(n);
  std::vector<double> paths(n), dependency(n);
  std::vector<std::int64_t> distance(n);
  std::int64_t longest = 0;
  for (auto m : g.metres) longest = std::max(longest, m);
  // One bucket more than the longest link is enough for a ring: while metre d is handled, waiting
  // entries lie between d and d + longest, so no two distances share a bucket. With a longest link
  // of 249 there are 250 buckets, and distance 260 goes to bucket 10.
  std::vector<std::vector<int>> buckets(static_cast<size_t>(longest) + 1);
  totals.centrality.assign(n, 0);
  for (size_t s = first; s < n; s += step) {
    std::fill(hops.begin(), hops.end(), -1);
    std::fill(paths.begin(), paths.end(), 0);
    std::fill(dependency.begin(), dependency.end(), 0);
    std::fill(incomingCount.begin(), incomingCount.end(), 0);
    hops[s] = 0, paths[s] = 1;
    size_t tail = 0;
    queue[tail++] = static_cast<int>(s);
    for (size_t head = 0; head < tail; ++head) {
      const int v = queue[head];
      for (int a = g.start[v]; a < g.start[v + 1]; ++a) {
        const int w = g.target[a];
        if (hops[w] < 0) hops[w] = hops[v] + 1, queue[tail++] = w;
        // Nodes leave the queue in order of hops, so paths[v] is final by the time it is added to
        // the next level.
        if (hops[w] == hops[v] + 1) paths[w] += paths[v], incoming[g.start[w] + incomingCount[w]++] = v;
      }
    }
    // Walking the queue backwards takes the farthest nodes first, so dependency[w] is complete
    // before it is shared out. If w has 2 shortest paths, one through each of two predecessors,
    // and nothing behind it, each predecessor gets 1 / 2 * (1 + 0) = 0.5.
    for (size_t k = tail; k-- > 0;) {
      const int w = queue[k];
      for (int p = g.start[w]; p < g.start[w] + incomingCount[w]; ++p)
        dependency[incoming[p]] += paths[incoming[p]] / paths[w] * (1 + dependency[w]);
      if (static_cast<size_t>(w) != s) totals.centrality[w] += dependency[w], ++totals.pairs;
      totals.hops += hops[w];
      totals.maxHops = std::max<std::int64_t>(totals.maxHops, hops[w]);
    }
    // The maximum marks a node not reached yet. Lengths are only added to at, the distance of a
    // reached node, so the marker itself is never added to.
    std::fill(distance.begin(), distance.end(), INT64_MAX);
    distance[s] = 0;
    buckets[0].push_back(static_cast<int>(s));
    size_t pending = 1;
    const size_t ring = buckets.size();
    // at moves on one metre at a time, over empty buckets too; pending counts the entries in all
    // buckets and ends the walk once none are left.
    for (std::int64_t at = 0; pending > 0; ++at) {
      auto& bucket = buckets[static_cast<size_t>(at) % ring];
      // A link of 0 metres puts its node into the bucket being drained, so the bucket is tested
      // afresh on each turn.
      while (!bucket.empty()) {
        const int v = bucket.back();
        bucket.pop_back();
        --pending;
        // A node reached again by a shorter way leaves its older entry behind, which is dropped
        // here. As entries are added only for a strictly smaller distance, each node is counted
        // once in the sums.
        if (distance[v] != at) continue;
        totals.metres += at;
        totals.maxMetres = std::max(totals.maxMetres, at);
        for (int a = g.start[v]; a < g.start[v + 1]; ++a) {
          const int w = g.target[a];
          if (at + g.metres[a] < distance[w]) {
            distance[w] = at + g.metres[a];
            buckets[static_cast<size_t>(distance[w]) % ring].push_back(w);
            ++pending;
          }
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: limit_program POSITIONS [THREADS]\n";
    return 2;
  }
  const unsigned threads = argc > 2 ? static_cast<unsigned>(std::stoi(argv[2])) : 2;
  std::ifstream in(argv[1]);
  size_t n = 0, samples = 0;
  double side = 0, range = 0;
  in >> n >> samples >> side >> range;
  std::vector<double> seconds;
  std::int64_t checkHops = 0, checkMetres = 0, checkComponents = 0;
  double checkCentrality = 0, checkClustering = 0;
  for (size_t k = 0; k < samples; ++k) {
    double t;
    std::vector<double> x(n), y(n);
    // Samples end at the first time that cannot be read, so the median covers those read, not the
    // number promised in the head.
    if (!(in >> t)) break;
    for (size_t v = 0; v < n; ++v) in >> x[v] >> y[v];
    // The clock starts after the sample is parsed, so the figure covers the graph, searches,
    // clustering and components, but not input.
    const auto began = std::chrono::steady_clock::now();
    const Graph g = unitDisk(x, y, range);
    std::vector<Totals> parts(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(searches, std::cref(g), n, t, threads, std::ref(parts[t]));
    for (auto& w : workers) w.join();
    std::vector<double> centrality(n, 0);
    for (const Totals& part : parts) {
      checkHops += part.hops;
      checkMetres += part.metres;
      for (size_t v = 0; v < n; ++v) centrality[v] += part.centrality[v];
    }
    std::vector<char> mark(n, 0);
    for (size_t v = 0; v < n; ++v) {
      const int degree = g.start[v + 1] - g.start[v];
      // Fewer than two neighbours form no pair, and the division below would be by zero; such a
      // node adds nothing.
      if (degree < 2) continue;
      for (int a = g.start[v]; a < g.start[v + 1]; ++a) mark[g.target[a]] = 1;
      // Counts the links between neighbours of v, each from its lower-numbered end only. With 3
      // neighbours and one link among them, v adds 1 / 3.
      std::int64_t among = 0;
      for (int a = g.start[v]; a < g.start[v + 1]; ++a)
        for (int b = g.start[g.target[a]]; b < g.start[g.target[a] + 1]; ++b) among += g.target[b] > g.target[a] && mark[g.target[b]];
      // Clearing just the marks that were set leaves mark all zero for the next node without a
      // pass over all n.
      for (int a = g.start[v]; a < g.start[v + 1]; ++a) mark[g.target[a]] = 0;
      checkClustering += static_cast<double>(among) / (degree * (degree - 1) / 2.0);
    }
    std::vector<int> label(n, -1), queue;
    for (size_t s = 0; s < n; ++s) {
      if (label[s] >= 0) continue;
      ++checkComponents;
      queue.assign(1, static_cast<int>(s));
      label[s] = 1;
      for (size_t h = 0; h < queue.size(); ++h)
        for (int a = g.start[queue[h]]; a < g.start[queue[h] + 1]; ++a)
          if (label[g.target[a]] < 0) label[g.target[a]] = 1, queue.push_back(g.target[a]);
    }
    // Both ends of a pair served as source, so each pair's share was added twice.
    for (double c : centrality) checkCentrality += c / 2;
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
  }
  std::sort(seconds.begin(), seconds.end());
  // For an even count this is the upper of the two middle values: of 4 samples, the third
  // smallest.
  std::printf("median %.5f s per sample over %zu samples\n", seconds.empty() ? 0.0 : seconds[seconds.size() / 2], seconds.size());
  std::printf("totals hops %lld metres %lld components %lld centrality %.6g clustering %.6g\n",
              static_cast<long long>(checkHops), static_cast<long long>(checkMetres),
              static_cast<long long>(checkComponents), checkCentrality, checkClustering);
}
