// Links added and broken from sample to sample, per sample, per node and in total.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/present_nodes.h"
#include "topology/links.h"

class LinkDynamics {
 public:
  explicit LinkDynamics(int nodeCount);

  // Compares the sample's links (in link list order) with those of the previous sample. The first
  // sample is the baseline: its links count as added at that sample only, never in the totals or
  // the per-node changes.
  // present leaves out a link lost because a node left, or gained because one came: neither is a
  // break or an addition.
  void update(const std::vector<Link>& links, const PresentNodes& present);

  // Link changes of node since its previous call (0 at the baseline), then starts counting anew.
  int takeIntervalChanges(int node);

  int addedAtSample() const { return addedAtSample_; }
  int brokenAtSample() const { return brokenAtSample_; }
  std::int64_t totalAdded() const { return totalAdded_; }
  std::int64_t totalBroken() const { return totalBroken_; }
  std::int64_t linkChanges() const { return linkChanges_; }  // each change counts 2
  const std::vector<std::int64_t>& nodeChanges() const { return nodeChanges_; }

 private:
  void countChange(const std::pair<int, int>& pair, bool added);

  std::vector<std::pair<int, int>> previous_;
  PresentNodes previousPresent_;
  bool baselineTaken_ = false;
  int addedAtSample_ = 0;
  int brokenAtSample_ = 0;
  std::int64_t totalAdded_ = 0;
  std::int64_t totalBroken_ = 0;
  std::int64_t linkChanges_ = 0;
  std::vector<std::int64_t> nodeChanges_;
  std::vector<int> intervalChanges_;
};
