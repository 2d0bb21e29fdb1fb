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
      store.add({node, second, x, y}, false);
      x += step(random);
      y += step(random);
    }
  }
  store.blockStart.push_back(store.records.size());
  return store;
}

// 30 nodes standing still until second 15 and wandering after it, and one more, far from them all,
// absent until second 8 and then standing still.
RecordStore standingThenWandering() {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> step(-20, 20);
  RecordStore store;
  for (int node = 0; node < 30; ++node) {
    store.blockStart.push_back(store.records.size());
    double x = 17.0 * node, y = 200 + 9.0 * (node % 4);
    for (int second = 0; second <= 30; ++second) {
      store.add({node, second, x, y}, false);
      if (second >= 15) {
        x += step(random);
        y += step(random);
      }
    }
  }
  store.blockStart.push_back(store.records.size());
  for (int second = 0; second <= 30; ++second) store.add({30, second, second < 8 ? 0 : 5000.0, second < 8 ? 0 : 5000.0}, second < 8);
  store.blockStart.push_back(store.records.size());
  return store;
}

SampleRequest requestOf(std::vector<double> ranges, std::vector<int> seconds) {
  SampleRequest request;
  request.ranges = std::move(ranges);
  request.seconds = std::move(seconds);
  return request;
}

}  // namespace

// A sample whose links and whole-metre lengths are those of the sample before takes its figures
// instead of computing them again; the figures are those computed afresh. A node that comes (alone,
// so no link changes) makes new figures: it is a component of its own.
TEST(SamplePipeline, SamplesLikeTheOneBeforeTakeItsFigures) {
  const RecordStore store = standingThenWandering();
  const TraceRecords records(store);
  std::vector<int> seconds;
  for (int second = 0; second <= 30; ++second) seconds.push_back(second);
  const PlacedLinks links(records, 31, {}, 30);
  const SampleRequest request = requestOf({60, 30}, seconds);
  for (unsigned threads : {1u, 3u}) {
    SamplePipeline samples(links, request, threads);
    FigureCalculator calculator;
    for (int second : seconds) {
      const SampleTopology& sample = samples.next();
      SampleTopology fresh;
      computeSample(*links.span(0, 30), request, second, std::nullopt, calculator, fresh);
      const bool standing = second != 0 && second != 8 && second <= 15;
      EXPECT_EQ(sample.ranges[0].figuresOfPrevious, standing) << threads << " " << second;
      for (size_t r = 0; r < 2; ++r) {
        const TopologyFigures& got = sample.ranges[r].figures;
        const TopologyFigures& want = fresh.ranges[r].figures;
        EXPECT_EQ(got.components, want.components) << threads << " " << second;
        EXPECT_EQ(got.pathMetres, want.pathMetres) << threads << " " << second;
        EXPECT_EQ(got.betweenness, want.betweenness) << threads << " " << second;
        EXPECT_EQ(got.clustering, want.clustering) << threads << " " << second;
        EXPECT_EQ(got.mostNeighbours, want.mostNeighbours) << threads << " " << second;
      }
    }
  }
}

TEST(SamplePipeline, ThreadsGiveTheSamplesOfOneThreadInOrder) {
  const TraceRecords records(wanderingNodes());
  const std::vector<int> seconds = {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60};
  const PlacedLinks links(records, 40, {}, 60);
  SamplePipeline alone(links, requestOf({120}, seconds), 1);
  SamplePipeline together(links, requestOf({120}, seconds), 3);
  for (int second : seconds) {
    const SampleTopology one = alone.next();
    const SampleTopology& many = together.next();
    ASSERT_EQ(many.second, second);
    EXPECT_EQ(one.second, second);
    EXPECT_EQ(many.ranges[0].links.size(), one.ranges[0].links.size()) << second;
    EXPECT_EQ(many.ranges[0].figures.betweenness, one.ranges[0].figures.betweenness) << second;
    EXPECT_EQ(many.ranges[0].figures.averagePathMetres, one.ranges[0].figures.averagePathMetres) << second;
    EXPECT_EQ(many.positions.front().x, one.positions.front().x) << second;
  }
}

TEST(SamplePipeline, StopsCleanlyWhenLeftBeforeTheEnd) {
  const TraceRecords records(wanderingNodes());
  const PlacedLinks links(records, 40, {}, 12);
  SamplePipeline samples(links, requestOf({120}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 2);
  EXPECT_EQ(samples.next().second, 0);
}
