#include "conversion/exact_motion.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

MovementEvent setdest(double time, double x, double y, double speed, int order) {
  return {time, 0, {x, y, speed}, order};
}

MovementEvent place(double time, EventKind kind, double value, int order) {
  return {time, 0, {value, value, 0}, order, kind};
}

struct Expected {
  double t;
  double x, y;
};

// Checks a node's path against positions worked out by hand.
void expectPath(const char* what, const NodeMovement& node, const std::vector<Expected>& positions, double lastArrival) {
  SCOPED_TRACE(what);
  const ExactPath path(node);
  for (const Expected& e : positions) {
    SCOPED_TRACE(e.t);
    EXPECT_DOUBLE_EQ(path.at(e.t).x, e.x);
    EXPECT_DOUBLE_EQ(path.at(e.t).y, e.y);
  }
  EXPECT_DOUBLE_EQ(path.lastArrival(), lastArrival);
}

}  // namespace

TEST(ExactMotion, EveryEventTakesEffectAtItsOwnTime) {
  // 90 m at 5 m/s from 1.5 s: 7.5 m walked at 3 s, there at 19.5 s.
  expectPath("a fractional event time", {{10, 10}, std::nullopt, {setdest(1.5, 100, 10, 5, 0)}},
             {{0, 10, 10}, {1.5, 10, 10}, {3, 17.5, 10}, {19.5, 100, 10}, {40, 100, 10}}, 19.5);
  // East at 10 m/s, turned north at 2.5 s from (25, 0): 50 m, there at 7.5 s.
  expectPath("a setdest interrupting a leg", {{0, 0}, std::nullopt, {setdest(0, 100, 0, 10, 0), setdest(2.5, 25, 50, 10, 1)}},
             {{1, 10, 0}, {2.5, 25, 0}, {4, 25, 15}, {7.5, 25, 50}, {9, 25, 50}}, 7.5);
  // Put at x = 50 at 3 s (the leg ends there), at y = 20 at 4 s; it stands.
  expectPath("a timed set X_ and Y_",
             {{0, 0}, std::nullopt,
              {setdest(0, 100, 0, 10, 0), place(3, EventKind::PlaceX, 50, 1), place(4, EventKind::PlaceY, 20, 2)}},
             {{2, 20, 0}, {3, 50, 0}, {3.5, 50, 0}, {4, 50, 20}, {10, 50, 20}}, 4);
  expectPath("speed 0 stands the node", {{5, 5}, std::nullopt, {setdest(1, 50, 50, 0, 0)}}, {{0, 5, 5}, {1, 5, 5}, {8, 5, 5}},
             1);
  expectPath("speed 0 ends a leg", {{0, 0}, std::nullopt, {setdest(0, 100, 0, 10, 0), setdest(2, 0, 0, 0, 1)}},
             {{1, 10, 0}, {2, 20, 0}, {6, 20, 0}}, 2);
  expectPath("a node without events", {{3, 4}, std::nullopt, {}}, {{0, 3, 4}, {7.3, 3, 4}}, 0);
  // Events of one time, in file order: the later one (east) wins.
  expectPath("the last of one time wins", {{0, 0}, std::nullopt, {setdest(2, 0, 100, 10, 0), setdest(2, 100, 0, 10, 1)}},
             {{2, 0, 0}, {3, 10, 0}, {12, 100, 0}}, 12);
  expectPath("events out of time order in the file", {{0, 0}, std::nullopt, {setdest(4, 0, 0, 1, 0), setdest(0, 8, 0, 1, 1)}},
             {{2, 2, 0}, {4, 4, 0}, {6, 2, 0}, {8, 0, 0}}, 8);
  // A CORE speed-0 move: at its destination at its time.
  expectPath("an infinite speed jumps",
             {{0, 0}, std::nullopt, {setdest(1.25, 30, 40, std::numeric_limits<double>::infinity(), 0)}},
             {{1, 0, 0}, {1.25, 30, 40}, {2, 30, 40}}, 1.25);
}

TEST(ExactMotion, TheBoxHoldsWhatIsReachedBeforeTheEnd) {
  // West from (10, 5) at 1 m/s from time 0, for 20 m: by 4 s it has reached x = 6.
  const ExactPath path({{10, 5}, std::nullopt, {setdest(0, -10, 5, 1, 0), setdest(30, 10, -20, 1, 1)}});
  const Box early = path.reached(4);
  EXPECT_EQ(early.minX, 6);
  EXPECT_EQ(early.maxX, 10);
  const Box whole = path.reached(1000);
  EXPECT_EQ(whole.minX, -10);
  EXPECT_EQ(whole.minY, -20);
  EXPECT_EQ(whole.maxY, 5);
}

TEST(ExactMotion, SamplesReachTheEndUnlessItFallsBetweenTwo) {
  EXPECT_EQ(lastSampleIndex(0.3, 0.1), 3);
  EXPECT_EQ(lastSampleIndex(10, 3), 3);
  EXPECT_EQ(lastSampleIndex(898.6, 1), 898);
  EXPECT_EQ(lastSampleIndex(600, 1), 600);
}
