// What the samples taken so far make of the links and places, shared by the writers of every
// family: the link changes, the neighbourhood instability, the coverage grid, and this sample's
// values they all state (added and broken links, coverage, instability, mean clustering).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/position.h"
#include "dynamic/coverage_grid.h"
#include "dynamic/link_dynamics.h"
#include "dynamic/neighbourhood_instability.h"
#include "dynamic/sample_pipeline.h"

class ReplayState {
 public:
  // A cell's count grown beyond CoverageGrid::kWarnAbove by a node's visit.
  struct CrowdedCell {
    CoverageGrid::Visit visit;
    int node = 0;
  };
  // The window of the instability that ended at this sample.
  struct InstabilityWindow {
    std::vector<double> sums;  // per node
    double total = 0;
  };

  // Places are measured from origin, the area's corner.
  ReplayState(int nodeCount, double areaX, double areaY, Position origin);

  // Takes the next sample at one range.
  void take(const SampleTopology& sample, const RangeSample& atRange);

  int nodeCount() const { return nodeCount_; }
  // The samples taken, this one included.
  std::int64_t samples() const { return samples_; }
  const LinkDynamics& dynamics() const { return dynamics_; }
  const CoverageGrid& coverage() const { return coverage_; }
  // This sample's: the cells it crowded, the window of instability it closed (none until the
  // window is full), the mean instability of the last window (NaN before), the sum and the mean
  // over the nodes present of the clustering coefficient (NaN without any present).
  const std::vector<CrowdedCell>& crowdedCells() const { return crowded_; }
  const std::optional<InstabilityWindow>& instabilityWindow() const { return window_; }
  double lastInstability() const { return lastInstability_; }
  double clusteringSum() const { return clusteringSum_; }
  double clusteringMean() const { return clusteringMean_; }
  // Where node stands in the area's frame.
  Position inArea(const Position& at) const { return {at.x - origin_.x, at.y - origin_.y}; }

 private:
  const int nodeCount_;
  const Position origin_;
  LinkDynamics dynamics_;
  NeighbourhoodInstability instability_;
  CoverageGrid coverage_;
  std::int64_t samples_ = 0;
  std::vector<CrowdedCell> crowded_;
  std::optional<InstabilityWindow> window_;
  double lastInstability_ = NAN;
  double clusteringSum_ = 0;
  double clusteringMean_ = NAN;
};
