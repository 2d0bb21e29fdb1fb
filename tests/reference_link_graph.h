// The link graph of one placement: the library's undirected adjacency list, one edge per link
// in link list order, each edge carrying its length and its length truncated to whole metres.
#pragma once

#include <boost/graph/adjacency_list.hpp>
#include <cstdint>
#include <vector>

#include "topology/links.h"

struct LinkEdge {
  double length = 0;
  std::int64_t metres = 0;  // whole metres: a link may be longer than an int holds
};

using LinkGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property, LinkEdge>;

LinkGraph makeLinkGraph(int nodeCount, const std::vector<Link>& links);
