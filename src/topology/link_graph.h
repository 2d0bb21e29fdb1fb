// The link graph of one placement: the library's undirected adjacency list, one edge per link
// in link list order, each edge carrying its length and its length truncated to whole metres.
#pragma once

#include <boost/graph/adjacency_list.hpp>
#include <vector>

#include "topology/links.h"

struct LinkEdge {
  double length = 0;
  int metres = 0;
};

using LinkGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property, LinkEdge>;

LinkGraph makeLinkGraph(int nodeCount, const std::vector<Link>& links);
