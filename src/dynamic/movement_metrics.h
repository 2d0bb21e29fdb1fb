// How nodes move, from their positions second by second: speeds, relative speeds, and the degrees
// of spatial and temporal dependence known from the literature on mobility models.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "trace/trace_records.h"
#include "trace/trace_reader.h"
#include "topology/figures.h"
#include "topology/links.h"

// A node's velocity at second t, in metres per second: its position at t minus at t - 1.
struct Velocity {
  double x = 0;
  double y = 0;
};
// Every node's velocity at one second; none for a node absent then or at the second before.
using Velocities = std::vector<std::optional<Velocity>>;

// A mean built from its sum and count; NaN without a value. The count is whole but for estimates
// (relative speeds from sampled pairs), which stand for counts.
struct Mean {
  double sum = 0;
  double count = 0;

  void add(double value) {
    sum += value;
    ++count;
  }
  void add(const Mean& other) {
    sum += other.sum;
    count += other.count;
  }
  double value() const { return count > 0 ? sum / count : NAN; }
};

// The last second with a velocity: the replay holds the last record of a block from its step on,
// so a second past every block's last record has none (nodes would seem to stop there).
int lastMovementSecond(size_t longestBlock, int runTime);

// The velocities of every node at record second (at least 1), records secondsApart seconds apart.
Velocities velocitiesAt(const RecordStore& store, int nodeCount, int second, double secondsApart = 1);

// cos(angle between a and b) × min(|a|, |b|) / max(|a|, |b|), which is a·b / max(|a|², |b|²):
// 1 for equal velocities, -1 for opposite ones of the same speed, 0 when either stands still.
double dependence(Velocity a, Velocity b);

// The degree of spatial dependence of the linked pairs at one second.
Mean spatialDependence(const Velocities& velocities, const std::vector<Link>& links);

// The framework's degree of spatial dependence at one second: over the pairs of the placed (present)
// nodes at most reach metres apart (twice the range), the zero terms left out. (*index)[k] is the
// number of the node at placed[k]; null when placed holds every node in order.
Mean frameworkSpatialDependence(const std::vector<Position>& placed, const std::vector<int>* index,
                                const Velocities& velocities, double reach);

// The column samples.csv adds under sampling: the half-width of the relative speed's 95% interval.
inline constexpr const char* kRelativeSpeedInterval = "relative_speed_ci95";

// Pairs of seconds of one node at most this far apart count for the temporal dependence.
inline constexpr int kTemporalWindow = 10;

struct MovementSummary {
  std::vector<double> relativeSpeed;  // per second: the mean of |v_i - v_j| over pairs; NaN without
                                      // a velocity (second 0, past the last record)
  std::vector<double> relativeSpeedHalf;  // per second: the half-width of the estimate's 95%
                                          // interval from sampled pairs; NaN for every pair
  Mean relativeSpeedMean;             // over all pairs and seconds with velocities
  Mean relativeSpeedNonZero;          // the same without the zero terms (the framework's)
  Mean temporalDependence;            // over nodes and pairs of seconds 0 < t' - t <= 10
  Mean temporalNonZero;               // the same without the zero terms (the framework's)
  Mean speed;                         // over node-seconds
  Mean still;                         // 1 for a node-second without movement, else 0
};

// The summary of records 1 to lastMovementSecond of the store's nodes, records secondsApart
// seconds apart (the temporal window then spans the records within kTemporalWindow seconds).
// Under sampling (--sources K) each second's relative speeds are those of K nodes drawn from the
// seed and the second with every other node: the mean of their own means estimates the mean over
// all pairs, the sums stand for every pair.
MovementSummary summariseMovement(const TraceRecords& records, int nodeCount, int runTime, double secondsApart = 1,
                                  unsigned threads = 1, const SourceSampling& sampling = {});
