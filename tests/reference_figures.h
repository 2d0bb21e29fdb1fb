// The reference figures: the Boost Graph Library's algorithms over the link graph, which the
// figure kernels (topology/figures.h) must equal bit for bit.
#pragma once

#include <vector>

#include "topology/figures.h"

// Figures of n nodes joined by links (in list order; parallel links allowed). Large graphs use two
// threads when threads allows it; the numbers do not change.
TopologyFigures computeReferenceFigures(int nodeCount, const std::vector<Link>& links, unsigned threads = 2);
