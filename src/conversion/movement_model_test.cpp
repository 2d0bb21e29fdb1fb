/*
 * Checks the one-second walk against positions worked out by hand. The simulate helper runs
 * simulateNode on one node and gathers what it records, so a test can compare single steps or a
 * whole walk, along with the step it ended on. The cases cover clamping, the choice between events
 * due together and the conditions that end a walk; the last one drives legInSteps and stepAlong
 * directly.
 */
#include "conversion/movement_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Record {
  int step;
  double x, y;
  bool operator==(const Record& other) const { return step == other.step && x == other.x && y == other.y; }
};

// lastEventTime overwrites the endTime of the rules passed in, so only their two flags count.
std::vector<Record> simulate(const NodeMovement& node, double lastEventTime, int* lastStep = nullptr,
                             MovementRules rules = {}) {
  std::vector<Record> records;
  rules.endTime = lastEventTime;
  const int last = simulateNode(node, rules, [&](int step, double x, double y) { records.push_back({step, x, y}); });
  if (lastStep != nullptr) *lastStep = last;
  return records;
}

MovementEvent event(double time, double x, double y, double speed, int order) {
  return {time, 0, {x, y, speed}, order};
}

}  // namespace

TEST(MovementModel, WalksAtItsSpeedAndStopsAtTheTarget) {
  // The event at time 0 is dropped by dueOrder; firstTarget alone makes the node walk.
  NodeMovement node{{0, 0}, LegTarget{50, 0, 5}, {event(0, 50, 0, 5, 0)}};
  int last = 0;
  const std::vector<Record> records = simulate(node, 0, &last);
  ASSERT_EQ(records.size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(records[k], (Record{k + 1, 5.0 * (k + 1), 0}));
  EXPECT_EQ(last, 10);
}

TEST(MovementModel, TheLastStepIsClampedAtTheTarget) {
  // 25 m east and 4 m north at 10 m/s: 2.53 steps, the third one clamped.
  NodeMovement node{{0, 0}, LegTarget{25, 4, 10}, {}};
  const std::vector<Record> records = simulate(node, 0);
  ASSERT_EQ(records.size(), 3u);
  // Two steps of about 9.87 m reach 19.75; a third would reach 29.62 and is clamped to 25.
  EXPECT_DOUBLE_EQ(records[1].x, 2 * 25 / (std::sqrt(641.0) / 10));
  EXPECT_EQ(records.back().x, 25);
  EXPECT_EQ(records.back().y, 4);
}

TEST(MovementModel, WithoutATimeZeroEventTheNodeWaitsForItsFirstEvent) {
  NodeMovement node{{100, 100}, std::nullopt, {event(2.5, 100, 90, 5, 0)}};
  int last = 0;
  const std::vector<Record> records = simulate(node, 2.5, &last);
  // The event is due at step 3, so 10 m at 5 m/s fill steps 4 and 5.
  EXPECT_EQ(records, (std::vector<Record>{{1, 100, 100}, {2, 100, 100}, {3, 100, 100}, {4, 100, 95}, {5, 100, 90}}));
  EXPECT_EQ(last, 5);
}

TEST(MovementModel, OfEventsDueAtOneStepTheLastInTheScenarioWins) {
  // Both fall due at step 11; the one later in the file (10.2) sets the target from step 12.
  NodeMovement node{{0, 0}, std::nullopt, {event(10.7, 0, 50, 10, 0), event(10.2, 30, 0, 10, 1)}};
  const std::vector<Record> records = simulate(node, 10.7);
  ASSERT_GE(records.size(), 12u);
  EXPECT_EQ(records[10], (Record{11, 0, 0}));
  EXPECT_EQ(records[11], (Record{12, 10, 0}));
}

TEST(MovementModel, StillNodesRunToTheLastEventTimePlusOne) {
  NodeMovement still{{3, 4}, LegTarget{3, 4, 0}, {}};
  int last = 0;
  const std::vector<Record> records = simulate(still, 7.2, &last);
  EXPECT_EQ(last, 9);  // the first whole step at or after 8.2
  EXPECT_EQ(records.back(), (Record{9, 3, 4}));
}

TEST(MovementModel, AnEndlessLegStopsAtTheStepLimit) {
  // This leg would need 1e15 steps, so only the step limit can end it.
  NodeMovement crawler{{0, 0}, LegTarget{1e9, 0, 1e-6}, {}};
  int last = 0;
  simulate(crawler, 0, &last);
  EXPECT_EQ(last, kMaxSteps);
}

TEST(MovementModel, CoreRulesTakeTheFirstDueEventAndDoNotWaitForANewLeg) {
  const MovementRules core{0, false, false};
  NodeMovement node{{0, 0}, std::nullopt, {event(10.7, 0, 50, 10, 0), event(10.2, 30, 0, 10, 1)}};
  const std::vector<Record> records = simulate(node, 20, nullptr, core);
  ASSERT_GE(records.size(), 12u);
  // The event at 10.7 has the lower order and wins here, so the node heads north.
  EXPECT_EQ(records[11], (Record{12, 0, 10}));

  // Arrived at step 1; the event due at step 3 comes when the run time (2) + 1 is reached.
  NodeMovement late{{0, 0}, LegTarget{10, 0, 10}, {event(3, 50, 0, 10, 0)}};
  int last = 0;
  // The walk ends at step 3 before the due target is taken up, so x stays at 10.
  EXPECT_EQ(simulate(late, 2, &last, core), (std::vector<Record>{{1, 10, 0}, {2, 10, 0}, {3, 10, 0}}));
  EXPECT_EQ(last, 3);
}

TEST(MovementModel, LegsInStepsMoveByDistanceOverDuration) {
  Position at{0, 0};
  Leg leg = legInSteps(at, 100, 0, 10);
  EXPECT_EQ(leg.vx, 10);
  EXPECT_TRUE(leg.doneY);
  for (int k = 0; k < 10; ++k) stepAlong(at, leg);
  EXPECT_EQ(at.x, 100);
  EXPECT_TRUE(leg.hasArrived());
  // A duration of 0 counts as arrived although the node is not at the target.
  EXPECT_TRUE(legInSteps(at, 5, 5, 0).hasArrived());
}
