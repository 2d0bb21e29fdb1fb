// The topology figures of one placement of nodes: neighbours, components, path lengths,
// diameters, centrality and clustering. Computed per sample by the dynamic analysis and once
// per scenario by the static analysis.
#pragma once

#include <cstdint>
#include <vector>

#include "topology/links.h"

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
  int diameterHops = 1;                 // at least 1, also without links
  std::int64_t diameterMetres = 0;
  std::vector<double> betweenness;      // unnormalised, each pair of endpoints counted once
  std::vector<int> centralNodes;        // nodes with the highest betweenness, highest index first
  std::vector<double> clustering;       // links among neighbours / neighbour pairs, 0 below 2
};

// Figures of n nodes joined by links (from < to, in list order; parallel links allowed).
TopologyFigures computeFigures(int nodeCount, const std::vector<Link>& links);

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
