// The Graphviz DOT snapshot of one topology, with every node pinned where it stood:
//
//   Graph G {
//   0 [pos= "12.5,400!"];       one line per node, in index order
//   0--1;                       one line per link, in link list order
//   }                           no line end after the brace
#pragma once

#include <ostream>
#include <vector>

#include "topology/links.h"

void writeDotSnapshot(std::ostream& out, const std::vector<Position>& positions,
                      const std::vector<Link>& links);
