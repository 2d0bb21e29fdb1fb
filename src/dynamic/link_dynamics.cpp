// Link changes by merging the sorted link lists of two consecutive samples.
#include "dynamic/link_dynamics.h"

// Finds link changes by walking two sorted pair lists in step: a pair only in previous_ was
// broken, one only in the current list was added. countChange() books each in the sample's
// counters and, after the first sample, in the totals and both end nodes' counts.
LinkDynamics::LinkDynamics(int nodeCount)
    : nodeChanges_(static_cast<size_t>(nodeCount), 0),
      intervalChanges_(static_cast<size_t>(nodeCount), 0) {}

void LinkDynamics::countChange(const std::pair<int, int>& pair, bool added) {
  (added ? addedAtSample_ : brokenAtSample_) += 1;
  if (!baselineTaken_) return;
  (added ? totalAdded_ : totalBroken_) += 1;
  for (int node : {pair.first, pair.second}) {
    nodeChanges_[static_cast<size_t>(node)] += 1;
    intervalChanges_[static_cast<size_t>(node)] += 1;
  }
  linkChanges_ += 2;
}

void LinkDynamics::update(const std::vector<Link>& links, const PresentNodes& present) {
  const auto bothIn = [](const PresentNodes& nodes, const std::pair<int, int>& pair) {
    return nodes.has(pair.first) && nodes.has(pair.second);
  };
  std::vector<std::pair<int, int>> current;
  current.reserve(links.size());
  for (const Link& link : links) current.emplace_back(link.from, link.to);
  addedAtSample_ = 0;
  brokenAtSample_ = 0;
  size_t p = 0, c = 0;
  while (p < previous_.size() || c < current.size()) {
    // Both lists must be sorted by (from, to) without repeats; otherwise an unchanged link could
    // count as broken and added.
    if (c == current.size() || (p < previous_.size() && previous_[p] < current[c])) {
      if (bothIn(present, previous_[p])) countChange(previous_[p], false);
      ++p;
    } else if (p == previous_.size() || current[c] < previous_[p]) {
      // The first sample has no earlier nodes to check, so all its links count.
      if (!baselineTaken_ || bothIn(previousPresent_, current[c])) countChange(current[c], true);
      ++c;
    } else {
      ++p;
      ++c;
    }
  }
  // Stored only after the merge, which still needs the old list and nodes.
  previous_ = std::move(current);
  previousPresent_ = present;
  baselineTaken_ = true;
}

int LinkDynamics::takeIntervalChanges(int node) {
  const int changes = intervalChanges_[static_cast<size_t>(node)];
  intervalChanges_[static_cast<size_t>(node)] = 0;
  return changes;
}
