/*
 * Feeds three samples of four ever-present nodes to check the baseline, one link swapped for
 * another, and a sample without changes.
 */
#include "dynamic/link_dynamics.h"

#include <gtest/gtest.h>

TEST(LinkDynamics, FirstSampleIsTheBaselineThenChangesCount) {
  LinkDynamics dynamics(4);
  dynamics.update({{0, 1, 10}, {2, 3, 10}}, PresentNodes::everyone(4));
  EXPECT_EQ(dynamics.addedAtSample(), 2);
  EXPECT_EQ(dynamics.totalAdded(), 0);
  EXPECT_EQ(dynamics.takeIntervalChanges(0), 0);

  dynamics.update({{0, 1, 10}, {1, 2, 10}}, PresentNodes::everyone(4));  // 2-3 broken, 1-2 added
  EXPECT_EQ(dynamics.addedAtSample(), 1);
  EXPECT_EQ(dynamics.brokenAtSample(), 1);
  EXPECT_EQ(dynamics.totalAdded(), 1);
  EXPECT_EQ(dynamics.totalBroken(), 1);
  EXPECT_EQ(dynamics.linkChanges(), 4);
  // Node 2 loses 2-3 and gains 1-2, hence 2; nodes 1 and 3 each see one change.
  EXPECT_EQ(dynamics.nodeChanges(), (std::vector<std::int64_t>{0, 1, 2, 1}));
  EXPECT_EQ(dynamics.takeIntervalChanges(2), 2);
  // The call before has already reset the count.
  EXPECT_EQ(dynamics.takeIntervalChanges(2), 0);

  dynamics.update({{0, 1, 10}, {1, 2, 10}}, PresentNodes::everyone(4));
  EXPECT_EQ(dynamics.addedAtSample(), 0);
  EXPECT_EQ(dynamics.brokenAtSample(), 0);
}
