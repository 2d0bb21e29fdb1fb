/*
 * Pins the radio model from three sides: worked distances, equality with linksInRange, and
 * statistics of the random draws. Models come from radioOf and positions from uniformNodes, and
 * each test then sets the heights flag, shadowing or seed it needs. Every random input has a fixed
 * seed, so the statistical bounds give the same verdict on each run of the same build rather than
 * failing now and then.
 */
#include "topology/radio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Node k gets the key of its number as text. An empty optional leaves the node on the range later
// passed to radioLinks, while threeD, shadowing and seed keep their defaults.
RadioModel radioOf(std::vector<std::optional<double>> ranges) {
  RadioModel radio;
  for (size_t k = 0; k < ranges.size(); ++k) radio.nodes.push_back({ranges[k], nodeKey(std::to_string(k))});
  return radio;
}

std::vector<Position> uniformNodes(int count, double side, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> along(0, side);
  std::vector<Position> positions(static_cast<size_t>(count));
  for (Position& p : positions) p = {along(random), along(random)};
  return positions;
}

}  // namespace

TEST(Radio, APairIsLinkedWithinTheSmallerOfItsRanges) {
  // A bus (400 m) and a car 300 m away: the car must reach 300 m too.
  const std::vector<Position> road{{0, 0}, {300, 0}};
  RadioModel radio = radioOf({400.0, std::nullopt});
  // The car has no range of its own, so it takes the one passed: min(400, 250) = 250 falls short
  // of 300 m. At 300 the distance equals the smaller range, which still links.
  EXPECT_TRUE(radioLinks(radio, road, nullptr, nullptr, 250, 0).empty());
  const std::vector<Link> linked = radioLinks(radio, road, nullptr, nullptr, 300, 0);
  ASSERT_EQ(linked.size(), 1u);
  EXPECT_EQ(linked[0].length, 300);
  // Nodes numbered through the placed index take their own node's range.
  const std::vector<int> numbers{1, 0};
  EXPECT_EQ(radioLinks(radioOf({std::nullopt, 400.0}), road, nullptr, &numbers, 300, 0).size(), 1u);
  EXPECT_FALSE(radio.isDisk());
  EXPECT_EQ(radio.reach(250), 400);
}

TEST(Radio, HeightsCountInSpaceOnlyWhenAsked) {
  // 100 m apart in the plane and 100 m in height: 141 m in space.
  const std::vector<Position> placed{{0, 0}, {100, 0}};
  const std::vector<double> heights{0, 100};
  RadioModel radio = radioOf({std::nullopt, std::nullopt});
  // Heights are passed here too, but threeD is off, so the plane distance of 100 m is held against
  // 120.
  EXPECT_EQ(radioLinks(radio, placed, &heights, nullptr, 120, 0).size(), 1u);
  radio.threeD = true;
  EXPECT_TRUE(radioLinks(radio, placed, &heights, nullptr, 120, 0).empty());
  const std::vector<Link> far = radioLinks(radio, placed, &heights, nullptr, 150, 0);
  ASSERT_EQ(far.size(), 1u);
  EXPECT_DOUBLE_EQ(far[0].length, std::sqrt(20000.0));
}

TEST(Radio, NoShadowingIsTheDiskBitForBit) {
  const std::vector<Position> positions = uniformNodes(600, 2000, 7);
  RadioModel radio = radioOf(std::vector<std::optional<double>>(600));
  // Shadowing is set but with 0 dB, so this covers the case where the optional holds a value and
  // the model must still count as a disk.
  radio.shadowing = Shadowing{0, 3};
  EXPECT_TRUE(radio.isDisk());
  const std::vector<Link> disk = linksInRange(positions, 150);
  const std::vector<Link> same = radioLinks(radio, positions, nullptr, nullptr, 150, 3);
  ASSERT_EQ(disk.size(), same.size());
  // Links are compared place by place and without tolerance, so a change in their order fails as
  // surely as a change in a length.
  for (size_t k = 0; k < disk.size(); ++k) {
    EXPECT_EQ(disk[k].from, same[k].from);
    EXPECT_EQ(disk[k].to, same[k].to);
    EXPECT_EQ(disk[k].length, same[k].length);
  }
}

TEST(Radio, DrawsDependOnThePairAndTheSampleAlone) {
  EXPECT_EQ(pairDraw(5, 11, 22, 3), pairDraw(5, 22, 11, 3));
  EXPECT_NE(pairDraw(5, 11, 22, 3), pairDraw(5, 11, 22, 4));
  EXPECT_NE(pairDraw(5, 11, 22, 3), pairDraw(6, 11, 22, 3));
  // The draws are standard normal: mean 0 and variance 1 within their error over 200,000 draws.
  double sum = 0, squares = 0;
  const int draws = 200000;
  for (int k = 0; k < draws; ++k) {
    const double x = pairDraw(9, 1, 2, static_cast<std::uint64_t>(k));
    sum += x;
    squares += x * x;
  }
  // The standard error of the mean is 1 / sqrt(200000) ≈ 0.0022 and that of the variance sqrt(2 /
  // 200000) ≈ 0.0032, so 0.01 leaves over three of either.
  EXPECT_NEAR(sum / draws, 0, 0.01);
  EXPECT_NEAR(squares / draws, 1, 0.01);
  // 8 dB at exponent 4: 10^(4.753424 × 8 / 40) = 8.9266 ranges.
  EXPECT_NEAR(shadowingReach({8, 4}, 100), 892.66, 0.01);
}

TEST(Radio, EquippedSharesFollowTheSeedAndTheIdAlone) {
  int equipped = 0;
  for (int k = 0; k < 10000; ++k) equipped += isEquipped(nodeKey("veh" + std::to_string(k)), 0.3, 42) ? 1 : 0;
  // 3,000 are expected with a deviation of sqrt(10000 × 0.3 × 0.7) ≈ 46, so the bounds lie over
  // four deviations away.
  EXPECT_GE(equipped, 2800);
  EXPECT_LE(equipped, 3200);
  EXPECT_EQ(isEquipped(nodeKey("bus_7"), 0.5, 1), isEquipped(nodeKey("bus_7"), 0.5, 1));
  EXPECT_TRUE(isEquipped(nodeKey("any"), 1, 3));
}

// 10,000 uniform nodes in a 7,071 m square at 100 m: 8 dB of shadowing at exponent 4 multiply the
// mean degree by exp(2 (8 ln 10 / 10)² / 16) ≈ 1.528 far from the borders.
TEST(Radio, ShadowingRaisesTheMeanDegreeAsTheModelSays) {
  const std::vector<Position> positions = uniformNodes(10000, 7071, 11);
  RadioModel radio = radioOf(std::vector<std::optional<double>>(10000));
  // Both counts are over the same nodes, so their ratio is the ratio of the mean degrees, and most
  // of the border loss divides out.
  const double disk = static_cast<double>(linksInRange(positions, 100).size());
  radio.shadowing = Shadowing{8, 4};
  radio.seed = 5;
  const double shadowed = static_cast<double>(radioLinks(radio, positions, nullptr, nullptr, 100, 0).size());
  const double expected = std::exp(2 * std::pow(8 * std::log(10.0) / 10, 2) / 16);
  EXPECT_NEAR(shadowed / disk / expected, 1, 0.03) << shadowed / disk;
}
