// Movement metrics and link durations on hand-worked velocities and link lists.
#include "dynamic/movement_metrics.h"

#include <gtest/gtest.h>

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
  const MovementSummary summary = summariseMovement(store, 2, 3);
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

// Samples every 2 s, at seconds 1, 3, 5, 7 and 9.
TEST(LinkDurations, PeriodsRunFromTheFirstSampleInRangeToTheFirstOneOut) {
  LinkDurations durations(2);
  durations.record(1, {{0, 1, 10}}, PresentNodes::everyone(3));
  durations.record(3, {{0, 1, 10}, {1, 2, 10}}, PresentNodes::everyone(3));
  durations.record(5, {{2, 1, 10}}, PresentNodes::everyone(3));  // either order of a pair is the same link
  durations.record(7, {{1, 2, 10}}, PresentNodes::everyone(3));
  durations.record(9, {{0, 1, 10}}, PresentNodes::everyone(3));
  const std::vector<LinkPeriod> periods = durations.finish();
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
