// What the scenario readers make of a node's movement: timed events towards destinations, and
// each node's start with its events.
#pragma once

#include <optional>
#include <vector>

#include "core/position.h"
#include "scenario/presence.h"

// A trace block never runs past this step, so a leg that would take ages cannot hang a
// conversion; readers skip events beyond it.
inline constexpr int kMaxSteps = 1000000;

// A destination and the speed of the leg towards it.
struct LegTarget {
  double x = 0;
  double y = 0;
  double speed = 0;
  std::optional<double> z = std::nullopt;  // the destination's height (3-D scripts); none: the node keeps its own
};

// What an event does: a leg towards its target, or (exact timing) a timed position, which puts the
// node at target.x (PlaceX) or target.y (PlaceY) and ends a leg in progress.
enum class EventKind : unsigned char { Setdest, PlaceX, PlaceY };

// A timed movement event of one node; order is its place among the scenario's events.
struct MovementEvent {
  double time = 0;
  int node = 0;
  LegTarget target;
  int order = 0;
  EventKind kind = EventKind::Setdest;
};

struct NodeMovement {
  Position start;
  std::optional<LegTarget> firstTarget;  // none: the node stands still until an event falls due
  std::vector<MovementEvent> events;     // the node's events in scenario order
  double startZ = 0;                     // its height (3-D scripts)
};

// How the one-second model (design timing) differs between the kinds of scenario.
struct MovementRules {
  double endTime = 0;             // a node that has arrived is done from step endTime + 1
  bool lastDueEventWins = true;   // else the first, in scenario order
  bool waitForNewLeg = true;      // a leg that has just begun delays the end
};

// Per node, when it is present (exact timing).
using Presence = std::vector<NodePresence>;
