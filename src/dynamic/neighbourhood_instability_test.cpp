/*
 * Drives two nodes through eleven samples to check when the window fills, that a node without
 * neighbours scores 0, and that the oldest value drops out.
 */
#include "dynamic/neighbourhood_instability.h"

#include <gtest/gtest.h>


TEST(NeighbourhoodInstability, WindowFillsAtTheTenthSampleAndForgets) {
  NeighbourhoodInstability instability(2);
  for (int sample = 0; sample < 10; ++sample) {
    EXPECT_FALSE(instability.isFull());
    instability.sample(0, sample == 0 ? 3 : 0, 2);  // 3 changes over 2 neighbours
    instability.sample(1, 5, 0);                     // no neighbours: 0
    instability.advance();
  }
  EXPECT_TRUE(instability.isFull());
  // Node 0 has 3 / 2 = 1.5 in slot 0 and nine zeros after it.
  EXPECT_EQ(instability.windowSums(), (std::vector<double>{1.5, 0}));
  instability.sample(0, 0, 2);  // the eleventh sample replaces the first
  instability.advance();
  EXPECT_EQ(instability.windowSums(), (std::vector<double>{0, 0}));
}
