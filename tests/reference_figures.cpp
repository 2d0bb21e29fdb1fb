// The topology figures over the link graph with the Boost Graph Library: the reference the
// figure kernels are held against, bit for bit.
#include "reference_figures.h"

#include <algorithm>
#include <cmath>
#include <boost/graph/betweenness_centrality.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/dijkstra_shortest_paths_no_color_map.hpp>
#include <cstdint>
#include <limits>

#include "reference_link_graph.h"
#include "reference_tasks.h"

namespace {

// A link's length truncated to whole metres, in 64 bits: lengths and their sums along a path
// can pass what an int holds. A link is never longer than the range, so the length is finite.
std::int64_t wholeMetres(const Link& link) { return static_cast<std::int64_t>(link.length); }

}  // namespace

LinkGraph makeLinkGraph(int nodeCount, const std::vector<Link>& links) {
  LinkGraph graph(static_cast<size_t>(nodeCount));
  for (const Link& link : links) {
    boost::add_edge(static_cast<size_t>(link.from), static_cast<size_t>(link.to),
                    LinkEdge{link.length, wholeMetres(link)}, graph);
  }
  return graph;
}

namespace {

// Graphs at least this large split their work over two threads; the numbers do not change.
constexpr int kParallelNodeCount = 48;
// Sources per path-search task.
constexpr size_t kSourcesPerTask = 32;

// The link graph as directed arcs both ways in compressed rows: the same shortest paths as the
// link graph, searched about twice as fast.
struct PathArc {
  std::int64_t metres = 0;
};
using PathGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, PathArc>;

PathGraph makePathGraph(int nodeCount, const std::vector<Link>& links) {
  std::vector<std::pair<size_t, size_t>> arcs;
  std::vector<PathArc> metres;
  arcs.reserve(2 * links.size());
  metres.reserve(2 * links.size());
  for (const Link& link : links) {
    const PathArc arc{wholeMetres(link)};
    arcs.emplace_back(link.from, link.to);
    arcs.emplace_back(link.to, link.from);
    metres.push_back(arc);
    metres.push_back(arc);
  }
  return PathGraph(boost::edges_are_unsorted_multi_pass, arcs.begin(), arcs.end(), metres.begin(),
                   static_cast<size_t>(nodeCount));
}

// Shortest paths from sources [first, last): hops by breadth-first search, metres by Dijkstra
// over the truncated lengths. Vertices not reached keep the largest int and are left out.
PathTotals pathTotals(const PathGraph& graph, size_t first, size_t last) {
  const size_t n = boost::num_vertices(graph);
  constexpr int kUnreached = std::numeric_limits<int>::max();
  std::vector<int> hops(n);
  std::vector<std::int64_t> metres(n);
  std::vector<size_t> predecessors(n);
  const auto index = boost::get(boost::vertex_index, graph);
  PathTotals totals;
  for (size_t source = first; source < last; ++source) {
    std::fill(hops.begin(), hops.end(), kUnreached);
    hops[source] = 0;
    boost::breadth_first_search(
        graph, source,
        boost::visitor(boost::make_bfs_visitor(boost::record_distances(
            boost::make_iterator_property_map(hops.begin(), index), boost::on_tree_edge()))));
    boost::dijkstra_shortest_paths_no_color_map(
        graph, source,
        boost::predecessor_map(boost::make_iterator_property_map(predecessors.begin(), index))
            .distance_map(boost::make_iterator_property_map(metres.begin(), index))
            .weight_map(boost::get(&PathArc::metres, graph)));
    for (size_t v = 0; v < n; ++v) {
      if (hops[v] == kUnreached) continue;
      totals.hops += hops[v];
      if (v != source) ++totals.pairs;
      totals.maxHops = std::max(totals.maxHops, hops[v]);
      totals.metres += metres[v];
      totals.maxMetres = std::max(totals.maxMetres, metres[v]);
    }
  }
  return totals;
}

void addPathTotals(PathTotals& total, const PathTotals& part) {
  total.hops += part.hops;
  total.metres += part.metres;
  total.maxHops = std::max(total.maxHops, part.maxHops);
  total.maxMetres = std::max(total.maxMetres, part.maxMetres);
  total.pairs += part.pairs;
}

std::vector<double> betweenness(const LinkGraph& graph) {
  std::vector<double> centrality(boost::num_vertices(graph), 0.0);
  boost::brandes_betweenness_centrality(
      graph, boost::centrality_map(boost::make_iterator_property_map(
                 centrality.begin(), boost::get(boost::vertex_index, graph))));
  return centrality;
}

// Links among the neighbours of each node over the distinct neighbour pairs.
std::vector<double> clustering(const LinkGraph& graph) {
  const size_t n = boost::num_vertices(graph);
  std::vector<double> coefficients(n, 0.0);
  std::vector<std::vector<size_t>> neighbours(n);
  for (size_t v = 0; v < n; ++v) {
    for (size_t w : boost::make_iterator_range(boost::adjacent_vertices(v, graph))) {
      neighbours[v].push_back(w);
    }
    std::sort(neighbours[v].begin(), neighbours[v].end());
    neighbours[v].erase(std::unique(neighbours[v].begin(), neighbours[v].end()),
                        neighbours[v].end());
  }
  std::vector<char> isNeighbour(n, 0);
  for (size_t v = 0; v < n; ++v) {
    const std::vector<size_t>& around = neighbours[v];
    const double degree = static_cast<double>(around.size());
    if (around.size() < 2) continue;
    for (size_t w : around) isNeighbour[w] = 1;
    std::int64_t linksAmong = 0;
    for (size_t p : around) {
      for (size_t q : neighbours[p]) linksAmong += (q > p && isNeighbour[q]) ? 1 : 0;
    }
    for (size_t w : around) isNeighbour[w] = 0;
    coefficients[v] = static_cast<double>(linksAmong) / (degree * (degree - 1) / 2);
  }
  return coefficients;
}

void neighbourFigures(const LinkGraph& graph, TopologyFigures& figures) {
  const size_t n = boost::num_vertices(graph);
  figures.linkCounts.resize(n);
  std::int64_t sum = 0;
  for (size_t v = 0; v < n; ++v) {
    figures.linkCounts[v] = static_cast<int>(boost::out_degree(v, graph));
    sum += figures.linkCounts[v];
  }
  figures.averageNeighbours = n == 0 ? NAN : static_cast<double>(sum) / static_cast<double>(n);
  figures.mostNeighbours = nodesWithMaximum(figures.linkCounts);
  figures.maxNeighbours = n == 0 ? 0 : figures.linkCounts[figures.mostNeighbours.front()];
}

}  // namespace

TopologyFigures computeReferenceFigures(int nodeCount, const std::vector<Link>& links, unsigned threads) {
  const LinkGraph graph = makeLinkGraph(nodeCount, links);
  const PathGraph pathGraph = makePathGraph(nodeCount, links);
  const size_t n = static_cast<size_t>(nodeCount);
  TopologyFigures figures;

  // Task 0 is the centrality, the longest; the others search paths from a run of sources.
  const size_t pathTasks = (n + kSourcesPerTask - 1) / kSourcesPerTask;
  std::vector<PathTotals> partTotals(pathTasks);
  runTasks(static_cast<int>(pathTasks) + 1, [&](int task) {
    if (task == 0) {
      figures.betweenness = betweenness(graph);
      return;
    }
    const size_t first = static_cast<size_t>(task - 1) * kSourcesPerTask;
    partTotals[static_cast<size_t>(task - 1)] =
        pathTotals(pathGraph, first, std::min(n, first + kSourcesPerTask));
  }, threads > 1 && nodeCount >= kParallelNodeCount);

  PathTotals totals;
  for (const PathTotals& part : partTotals) addPathTotals(totals, part);
  setPathFigures(totals, n, figures);
  neighbourFigures(graph, figures);
  std::vector<int> component(n);
  figures.components = n == 0 ? 0 : static_cast<int>(boost::connected_components(graph, component.data()));
  figures.centralNodes = nodesWithMaximum(figures.betweenness);
  figures.clustering = clustering(graph);
  return figures;
}
