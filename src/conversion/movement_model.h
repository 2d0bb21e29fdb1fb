// The one-second movement model shared by the converters: a node walks in a straight line at
// constant speed towards its current target, one step per second, each coordinate clamped at
// the target on its own; an event that falls due gives it a new target.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "topology/links.h"

// A destination and the speed of the leg towards it.
struct LegTarget {
  double x = 0;
  double y = 0;
  double speed = 0;
};

// A timed movement event of one node; order is its place among the scenario's events.
struct MovementEvent {
  double time = 0;
  int node = 0;
  LegTarget target;
  int order = 0;
};

struct NodeMovement {
  Position start;
  std::optional<LegTarget> firstTarget;  // none: the node stands still until an event falls due
  std::vector<MovementEvent> events;     // the node's events in scenario order
};

// A block never runs past this step, so a leg that would take ages cannot hang a conversion.
inline constexpr int kMaxSteps = 1000000;

// Simulates one node from step 1: calls record(step, x, y) for every step and returns the last
// step, the first at which the node has arrived and lastEventTime + 1 has passed (or kMaxSteps).
// An event with time e > 0 falls due at step ceil(e) and moves the node from the next step on;
// of several events due at one step the last in scenario order wins.
int simulateNode(const NodeMovement& node, double lastEventTime,
                 const std::function<void(int step, double x, double y)>& record);
