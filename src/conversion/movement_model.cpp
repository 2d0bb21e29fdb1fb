// Stepping one node through its legs.
#include "conversion/movement_model.h"

#include <algorithm>
#include <cmath>

namespace {

struct Leg {
  LegTarget target;
  double vx = 0;
  double vy = 0;
  bool doneX = true;
  bool doneY = true;
};

Leg startLeg(Position at, const LegTarget& target) {
  Leg leg{target};
  const double dx = target.x - at.x, dy = target.y - at.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  const double steps = target.speed == 0 ? 0 : distance / target.speed;
  if (steps == 0) return leg;
  leg.vx = dx / steps;
  leg.vy = dy / steps;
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

int simulateNode(const NodeMovement& node, double lastEventTime,
                 const std::function<void(int, double, double)>& record) {
  Position at = node.start;
  const std::vector<MovementEvent> events = dueOrder(node.events);
  size_t next = 0;
  Leg leg = startLeg(at, node.firstTarget.value_or(LegTarget{at.x, at.y, 0}));
  for (int step = 1;; ++step) {
    advance(at.x, leg.vx, leg.target.x, leg.doneX);
    advance(at.y, leg.vy, leg.target.y, leg.doneY);
    record(step, at.x, at.y);
    const MovementEvent* due = nullptr;
    for (; next < events.size() && events[next].time <= step; ++next) {
      if (due == nullptr || events[next].order > due->order) due = &events[next];
    }
    if (due != nullptr) {
      leg = startLeg(at, due->target);
      continue;
    }
    const bool arrived = leg.doneX && leg.doneY;
    if ((arrived && step >= lastEventTime + 1) || step >= kMaxSteps) return step;
  }
}
