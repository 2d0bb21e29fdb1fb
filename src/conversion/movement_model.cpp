// Stepping one node through its legs.
#include "conversion/movement_model.h"

#include <algorithm>
#include <cmath>

namespace {

// A step count may be fractional: 25 m at 10 m/s is 2.5 steps, which gives a velocity of 10, and
// advance then clamps the third step.
Leg legWithSteps(double x, double y, double dx, double dy, double steps) {
  Leg leg{x, y};
  // Returning here avoids a division by zero and keeps both done flags at their default of true,
  // so the leg counts as arrived at once.
  if (steps == 0) return leg;
  leg.vx = dx / steps;
  leg.vy = dy / steps;
  // An axis without displacement must start as done: with velocity 0 advance takes neither
  // clamping case and would never finish it.
  leg.doneX = leg.vx == 0;
  leg.doneY = leg.vy == 0;
  return leg;
}

// One coordinate's step towards its target, clamped at the target.
void advance(double& coordinate, double velocity, double target, bool& done) {
  if (done) return;
  if ((velocity > 0 && coordinate + velocity >= target) || (velocity < 0 && coordinate + velocity <= target)) {
    coordinate = target;
    done = true;
  } else {
    coordinate += velocity;
  }
}

// The events in time order (ties in scenario order), leaving out those never due (time <= 0).
std::vector<MovementEvent> dueOrder(const std::vector<MovementEvent>& events) {
  std::vector<MovementEvent> later;
  std::copy_if(events.begin(), events.end(), std::back_inserter(later),
               [](const MovementEvent& e) { return e.time > 0; });
  std::stable_sort(later.begin(), later.end(),
                   [](const MovementEvent& a, const MovementEvent& b) { return a.time < b.time; });
  return later;
}

}  // namespace

Leg legAtSpeed(Position from, const LegTarget& target) {
  const double dx = target.x - from.x, dy = target.y - from.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  const double steps = target.speed == 0 ? 0 : distance / target.speed;
  return legWithSteps(target.x, target.y, dx, dy, steps);
}

Leg legInSteps(Position from, double x, double y, double duration) {
  return legWithSteps(x, y, x - from.x, y - from.y, duration);
}

void stepAlong(Position& at, Leg& leg) {
  advance(at.x, leg.vx, leg.targetX, leg.doneX);
  advance(at.y, leg.vy, leg.targetY, leg.doneY);
}

int simulateNode(const NodeMovement& node, const MovementRules& rules,
                 const std::function<void(int, double, double)>& record) {
  Position at = node.start;
  const std::vector<MovementEvent> events = dueOrder(node.events);
  size_t next = 0;
  Leg leg = legAtSpeed(at, node.firstTarget.value_or(LegTarget{at.x, at.y, 0}));
  for (int step = 1;; ++step) {
    stepAlong(at, leg);
    record(step, at.x, at.y);
    const MovementEvent* due = nullptr;
    for (; next < events.size() && events[next].time <= step; ++next) {
      // With events of order 0 at 10.7 and order 1 at 10.2, both due at step 11, lastDueEventWins
      // picks order 1 and its opposite picks order 0.
      const bool wins = due == nullptr || (events[next].order > due->order) == rules.lastDueEventWins;
      if (wins) due = &events[next];
    }
    // Skipping the end test lets a node that has already arrived still walk its new leg.
    if (due != nullptr && rules.waitForNewLeg) {
      leg = legAtSpeed(at, due->target);
      continue;
    }
    // An arrived node keeps recording its place until endTime + 1: an endTime of 2.5 ends it at
    // step 4.
    if ((leg.hasArrived() && step >= rules.endTime + 1) || step >= kMaxSteps) return step;
    if (due != nullptr) leg = legAtSpeed(at, due->target);
  }
}
