/*
 * Folds each sample into running link changes, instability window and coverage counts, then
 * derives the figures of that sample from them. Samples must come in time order, because the
 * changes and the ten-sample window build on those taken before.
 */
#include "dynamic/replay_state.h"

ReplayState::ReplayState(int nodeCount, double areaX, double areaY, Position origin)
    : nodeCount_(nodeCount), origin_(origin), dynamics_(nodeCount), instability_(nodeCount), coverage_(areaX, areaY) {}

void ReplayState::take(const SampleTopology& sample, const RangeSample& atRange) {
  const TopologyFigures& figures = atRange.figures;
  dynamics_.update(atRange.links, sample.present);
  for (int node = 0; node < nodeCount_; ++node) {
    instability_.sample(node, dynamics_.takeIntervalChanges(node), figures.linkCounts[static_cast<size_t>(node)]);
  }
  instability_.advance();
  crowded_.clear();
  for (int node = 0; sample.hasPositions && node < nodeCount_; ++node) {  // a sample without places covers nothing
    if (!sample.present.has(node)) continue;
    const CoverageGrid::Visit visit = coverage_.add(inArea(sample.positions[static_cast<size_t>(node)]));
    if (visit.count > CoverageGrid::kWarnAbove) crowded_.push_back({visit, node});
  }
  // Cleared first, so that until the ring is full there is no window and lastInstability_ stays
  // NaN.
  window_.reset();
  if (instability_.isFull()) {
    InstabilityWindow window{instability_.windowSums(), 0};
    for (double value : window.sums) window.total += value;
    lastInstability_ = window.total / nodeCount_;
    window_ = std::move(window);
  }
  clusteringSum_ = 0;
  for (double value : figures.clustering) clusteringSum_ += value;
  // Divided by the nodes present, unlike the instability above: with one of three absent, 1, 0 and
  // 0.5 give 0.75.
  clusteringMean_ = sample.present.isNobody() ? NAN : clusteringSum_ / sample.present.count();
  ++samples_;
}
