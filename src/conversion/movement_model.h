// The one-second movement model shared by the converters: a node walks in a straight line
// towards its current target, one step per second, each coordinate clamped at the target on its
// own; an event that falls due gives it a new target.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/position.h"
#include "scenario/movement.h"

// The velocity of one leg, in metres per step, and which coordinates have reached the target.
struct Leg {
  double targetX = 0;
  double targetY = 0;
  double vx = 0;
  double vy = 0;
  bool doneX = true;
  bool doneY = true;

  bool hasArrived() const { return doneX && doneY; }
};

// A leg at the target's speed; speed 0 or no distance leaves the node in place.
Leg legAtSpeed(Position from, const LegTarget& target);
// A leg that takes duration steps; duration 0 leaves the node in place.
Leg legInSteps(Position from, double x, double y, double duration);
// One step of the leg: each coordinate moves by its velocity, or stops at the target when the
// step would reach or pass it.
void stepAlong(Position& at, Leg& leg);


// Simulates one node from step 1: calls record(step, x, y) for every step and returns the last
// step (kMaxSteps at most). An event with time e > 0 falls due at step ceil(e) and moves the
// node from the next step on.
int simulateNode(const NodeMovement& node, const MovementRules& rules,
                 const std::function<void(int step, double x, double y)>& record);
