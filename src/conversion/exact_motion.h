// Motion at the scenario's own times: a node stands at its start at time 0, and each event takes
// effect at its time exactly. A setdest walks it in a straight line from wherever it is towards
// the destination at the event's speed and stops on arrival (speed 0: it stands; an infinite
// speed: it is there at once); a later event replaces the leg from its own time; a timed
// position puts it there and ends the leg. Of events at one time, the last in the scenario wins.
// A destination with a height (3-D scripts) is walked in three dimensions at the event's speed.
#pragma once

#include <vector>

#include "core/position.h"
#include "core/timing.h"
#include "scenario/movement.h"

// The smallest box holding a set of positions.
struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;

  void add(Position p);
  void add(const Box& other);
};

class ExactPath {
 public:
  explicit ExactPath(const NodeMovement& node);

  // Where the node is at time t >= 0, and its height then.
  Position at(double t) const;
  double heightAt(double t) const;
  // When the node's last leg ends (its last event's time when that one stands it still); 0
  // without events.
  double lastArrival() const;
  // The time of the node's last event; 0 without events.
  double lastEvent() const;
  // Every position the node reaches from time 0 to end.
  Box reached(double end) const;

 private:
  // From time `from`, the node walks from `start` to `target`, there at `arrival`.
  struct Piece {
    double from = 0;
    Position start;
    Position target;
    double arrival = 0;
    double startZ = 0, targetZ = 0;
  };
  static Position along(const Piece& piece, double t);
  static double heightAlong(const Piece& piece, double t);
  const Piece& pieceAt(double t) const;

  std::vector<Piece> pieces_;  // in time order; the first from time 0
};
