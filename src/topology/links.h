// Node positions and the radio links between them.
#pragma once

#include <functional>
#include <vector>

#include "core/position.h"

// One link between two nodes, from < to, with its length in metres.
struct Link {
  int from = 0;
  int to = 0;
  double length = 0;
};

// Every pair within range (a distance equal to the range is a link), in the order
// (0,1), (0,2), ..., (1,2), ...: the link list order that graph edges and DOT lines follow.
// Many nodes are matched through a grid of range-sized cells, with the same result.
std::vector<Link> linksInRange(const std::vector<Position>& positions, double range);

// Calls visit(i, j) for every pair i < j at most reach apart (squared distances compared), in an
// order fixed by the positions; no list is built.
void forEachPairWithin(const std::vector<Position>& positions, double reach, const std::function<void(int, int)>& visit);

// The same by testing every pair: the reference for the grid.
std::vector<Link> linksOverAllPairs(const std::vector<Position>& positions, double range);
