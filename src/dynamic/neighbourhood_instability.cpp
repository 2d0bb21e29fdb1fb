// The ten-sample ring of instability values.
#include "dynamic/neighbourhood_instability.h"

NeighbourhoodInstability::NeighbourhoodInstability(int nodeCount)
    : ring_(static_cast<size_t>(nodeCount), std::array<double, kWindow>{}) {}

void NeighbourhoodInstability::sample(int node, int changes, int neighbours) {
  // Overwrites the node's value of ten samples ago; a node skipped before advance() would keep
  // that old value in the window.
  ring_[static_cast<size_t>(node)][static_cast<size_t>(index_)] =
      neighbours > 0 ? static_cast<double>(changes) / neighbours : 0.0;
}

void NeighbourhoodInstability::advance() {
  if (++index_ == kWindow) {
    index_ = 0;
    full_ = true;
  }
}

std::vector<double> NeighbourhoodInstability::windowSums() const {
  std::vector<double> sums;
  sums.reserve(ring_.size());
  // Added afresh from the slots on each call, so no rounding error builds up; slots not yet
  // written count as 0.
  for (const auto& slots : ring_) {
    double sum = 0;
    for (double value : slots) sum += value;
    sums.push_back(sum);
  }
  return sums;
}
