// Samples computed ahead on several threads come out in order, equal to one thread's.
#include "dynamic/sample_pipeline.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// 40 nodes wandering for 60 seconds over 600 m.
RecordStore wanderingNodes() {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> step(-20, 20);
  RecordStore store;
  for (int node = 0; node < 40; ++node) {
    store.blockStart.push_back(store.records.size());
    double x = 15.0 * node, y = 300;
    for (int second = 1; second <= 61; ++second) {
      store.records.push_back({node, second, x, y});
      x += step(random);
      y += step(random);
    }
  }
  store.blockStart.push_back(store.records.size());
  return store;
}

}  // namespace

TEST(SamplePipeline, ThreadsGiveTheSamplesOfOneThreadInOrder) {
  const RecordStore store = wanderingNodes();
  const std::vector<int> seconds = {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60};
  SamplePipeline alone(store, 40, {120}, seconds, 1);
  SamplePipeline together(store, 40, {120}, seconds, 3);
  for (int second : seconds) {
    const SampleTopology one = alone.next();
    const SampleTopology& many = together.next();
    ASSERT_EQ(many.second, second);
    EXPECT_EQ(one.second, second);
    EXPECT_EQ(many.links.size(), one.links.size()) << second;
    EXPECT_EQ(many.figures.betweenness, one.figures.betweenness) << second;
    EXPECT_EQ(many.figures.averagePathMetres, one.figures.averagePathMetres) << second;
    EXPECT_EQ(many.positions.front().x, one.positions.front().x) << second;
  }
}

TEST(SamplePipeline, StopsCleanlyWhenLeftBeforeTheEnd) {
  const RecordStore store = wanderingNodes();
  SamplePipeline samples(store, 40, {120}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 2);
  EXPECT_EQ(samples.next().second, 0);
}
