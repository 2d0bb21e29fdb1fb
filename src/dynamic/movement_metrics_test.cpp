// Movement metrics and link durations on hand-worked velocities and link lists.
#include "dynamic/movement_metrics.h"

#include <gtest/gtest.h>

#include <random>

#include "dynamic/link_durations.h"

TEST(MovementMetrics, DependenceIsTheCosineScaledByTheSpeedRatio) {
  const struct {
    Velocity a, b;
    double expected;
  } cases[] = {
      {{3, 4}, {3, 4}, 1},        // in parallel at the same speed
      {{3, 4}, {-3, -4}, -1},     // head-on
      {{1, 0}, {2, 0}, 0.5},      // the same way, half the speed
      {{0, 5}, {5, 0}, 0},        // at right angles
      {{0, 0}, {5, 0}, 0},        // one stands still
      {{-2, 0}, {1, 1}, -0.5},    // cos 135 degrees × sqrt(2) / 2
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(dependence(c.a, c.b), c.expected) << c.a.x << "," << c.a.y;
}

// Node 0 moves (3, 4) every second, node 1 (0, -2): constant velocities.
TEST(MovementMetrics, ConstantVelocitiesAreTemporallyDependent) {
  RecordStore store;
  for (int k = 0; k < 4; ++k) store.add({0, k + 1, 3.0 * k, 4.0 * k}, false);
  for (int k = 0; k < 4; ++k) store.add({1, k + 1, 100, -2.0 * k}, false);
  store.blockStart = {0, 4, 8};
  const MovementSummary summary = summariseMovement(TraceRecords(store), 2, 3);
  EXPECT_DOUBLE_EQ(summary.temporalDependence.value(), 1);
  EXPECT_EQ(summary.temporalDependence.count, 6);  // 3 pairs of seconds per node
  EXPECT_DOUBLE_EQ(summary.speed.value(), 3.5);
  EXPECT_DOUBLE_EQ(summary.still.value(), 0);
  // |(3, 4) - (0, -2)| = |(3, 6)| = sqrt(45) every second.
  EXPECT_DOUBLE_EQ(summary.relativeSpeedMean.value(), std::sqrt(45.0));
  EXPECT_TRUE(std::isnan(summary.relativeSpeed[0]));
  EXPECT_DOUBLE_EQ(summary.relativeSpeed[2], std::sqrt(45.0));
  const Velocities velocities = velocitiesAt(store, 2, 1);
  EXPECT_EQ(spatialDependence(velocities, {{0, 1, 50}}).value(), dependence({3, 4}, {0, -2}));
}

namespace {

// Nodes moving at constant velocities from the origin for seconds 0 to last.
RecordStore movingAt(const std::vector<Velocity>& velocities, int last) {
  RecordStore store;
  for (size_t node = 0; node < velocities.size(); ++node) {
    store.blockStart.push_back(store.records.size());
    for (int k = 0; k <= last; ++k) {
      store.add({static_cast<int>(node), k + 1, velocities[node].x * k, velocities[node].y * k}, false);
    }
  }
  store.blockStart.push_back(store.records.size());
  return store;
}

constexpr double kT1 = 12.706204736174696;  // t(0.975, 1)

}  // namespace

TEST(MovementMetrics, RelativeSpeedsFromTwoSampledNodesOfThreeWorkedOutByHand) {
  // Velocities (0, 0), (3, 4), (6, 8): pairs 5 apart, 10 and 5; the nodes' own means over the
  // other two 7.5, 5 and 7.5; the mean over every pair 20/3.
  const RecordStore store = movingAt({{0, 0}, {3, 4}, {6, 8}}, 30);
  const MovementSummary summary = summariseMovement(TraceRecords(store), 3, 30, 1, 2, SourceSampling{2, 5});
  // Nodes 0 and 2 drawn: 7.5, sd 0; node 1 with either: 6.25, sd 2.5 / sqrt(2), the interval
  // t sd / sqrt(2) sqrt((3 - 2) / (3 - 1)).
  const double wide = kT1 * 1.25 * std::sqrt(0.5);
  int withNodeOne = 0, withoutIt = 0;
  double sum = 0;
  for (int second = 1; second <= 30; ++second) {
    const double estimate = summary.relativeSpeed[static_cast<size_t>(second)];
    const double half = summary.relativeSpeedHalf[static_cast<size_t>(second)];
    sum += estimate;
    if (estimate == 6.25 && std::fabs(half - wide) < 1e-12) ++withNodeOne;
    if (estimate == 7.5 && half == 0) ++withoutIt;
  }
  EXPECT_EQ(withNodeOne + withoutIt, 30);
  EXPECT_GT(withNodeOne, 0);
  EXPECT_GT(withoutIt, 0);
  // Every second stands for its three pairs; no pair stands still, so the framework's mean is the
  // same.
  EXPECT_NEAR(summary.relativeSpeedMean.value(), sum / 30, 1e-12);
  EXPECT_NEAR(summary.relativeSpeedNonZero.value(), sum / 30, 1e-12);
  // A draw of every node is the exact mean, without an interval.
  const MovementSummary every = summariseMovement(TraceRecords(store), 3, 30, 1, 1, SourceSampling{3, 5});
  EXPECT_DOUBLE_EQ(every.relativeSpeed[7], 20.0 / 3);
  EXPECT_TRUE(std::isnan(every.relativeSpeedHalf[7]));
}

TEST(MovementMetrics, SampledRelativeSpeedsCoverTheExactMeanAndCountStandingPairsByTheirShare) {
  // 60 nodes, a third of them standing: 190 of the 1,770 pairs (the 20 standing ones among
  // themselves) have no relative speed.
  std::mt19937 random(3);
  std::uniform_real_distribution<double> speed(-20, 20);
  std::vector<Velocity> velocities;
  for (int node = 0; node < 60; ++node) velocities.push_back(node % 3 == 0 ? Velocity{0, 0} : Velocity{speed(random), speed(random)});
  const RecordStore store = movingAt(velocities, 200);
  const MovementSummary exact = summariseMovement(TraceRecords(store), 60, 200);
  const MovementSummary sampled = summariseMovement(TraceRecords(store), 60, 200, 1, 2, SourceSampling{12, 9});
  int inside = 0;
  for (int second = 1; second <= 200; ++second) {
    const size_t at = static_cast<size_t>(second);
    EXPECT_NEAR(exact.relativeSpeed[at], exact.relativeSpeed[1], 1e-9);  // the same velocities throughout
    inside += std::fabs(sampled.relativeSpeed[at] - exact.relativeSpeed[at]) <= sampled.relativeSpeedHalf[at] ? 1 : 0;
  }
  EXPECT_GE(inside, 180);  // about 95% of 200
  EXPECT_LT(inside, 200);  // the intervals are not wider than they should be
  // Over 200 draws the estimates' mean comes within a per cent; the share of
  // non-zero pairs, 1580 / 1770, scales the framework's mean the same way.
  EXPECT_NEAR(sampled.relativeSpeedMean.value() / exact.relativeSpeedMean.value(), 1, 0.01);
  EXPECT_NEAR(exact.relativeSpeedNonZero.value() / exact.relativeSpeedMean.value(), 1770.0 / 1580, 1e-12);
  EXPECT_NEAR(sampled.relativeSpeedNonZero.value() / sampled.relativeSpeedMean.value(), 1770.0 / 1580, 0.02);
}

// Samples every 2 s, at seconds 1, 3, 5, 7 and 9.
TEST(LinkDurations, PeriodsRunFromTheFirstSampleInRangeToTheFirstOneOut) {
  LinkDurations durations(2);
  durations.record(1, {{0, 1, 10}}, PresentNodes::everyone(3));
  durations.record(3, {{0, 1, 10}, {1, 2, 10}}, PresentNodes::everyone(3));
  durations.record(5, {{2, 1, 10}}, PresentNodes::everyone(3));  // either order of a pair is the same link
  durations.record(7, {{1, 2, 10}}, PresentNodes::everyone(3));
  durations.record(9, {{0, 1, 10}}, PresentNodes::everyone(3));
  const LinkPeriods periods = durations.finish();
  ASSERT_EQ(periods.size(), 3u);
  // (0, 1) up from the first sample: censored even though it went down at 5 (2 samples: 4 s).
  EXPECT_EQ(periods[0].upSecond, 1);
  EXPECT_EQ(periods[0].downSecond, 5);
  EXPECT_EQ(periods[0].duration, 4);
  EXPECT_TRUE(periods[0].censored);
  // (0, 1) again from 9, still up at the end: censored, no down second, one sample.
  EXPECT_EQ(periods[1].upSecond, 9);
  EXPECT_FALSE(periods[1].downSecond);
  EXPECT_EQ(periods[1].duration, 2);
  EXPECT_TRUE(periods[1].censored);
  // (1, 2): 3, 5, 7, down at 9: three samples, 6 s, whole.
  EXPECT_EQ(periods[2].i, 1);
  EXPECT_EQ(periods[2].j, 2);
  EXPECT_EQ(periods[2].downSecond, 9);
  EXPECT_EQ(periods[2].duration, 6);
  EXPECT_FALSE(periods[2].censored);
}
