// A node's path as pieces of straight walks, one per event.
#include "conversion/exact_motion.h"

#include <algorithm>
#include <cmath>

// The first point becomes both corners; taking the minimum with the initial values instead could
// stretch the box to a place never visited.
void Box::add(Position p) {
  if (empty) {
    *this = {p.x, p.y, p.x, p.y, false};
    return;
  }
  minX = std::min(minX, p.x);
  minY = std::min(minY, p.y);
  maxX = std::max(maxX, p.x);
  maxY = std::max(maxY, p.y);
}

// Two opposite corners are enough to cover the other box. An empty one is skipped because its
// corners mean nothing.
void Box::add(const Box& other) {
  if (other.empty) return;
  add(Position{other.minX, other.minY});
  add(Position{other.maxX, other.maxY});
}

namespace {

// Works on a copy, leaving the node's own list as it is. Events equal in time and order keep their
// given sequence.
std::vector<MovementEvent> inTimeOrder(std::vector<MovementEvent> events) {
  std::stable_sort(events.begin(), events.end(), [](const MovementEvent& a, const MovementEvent& b) {
    return a.time < b.time || (a.time == b.time && a.order < b.order);
  });
  return events;
}

}  // namespace

// Each event cuts the piece before it and starts a new one from where the node is at that moment.
// Afterwards there is at least one piece, the first starts at 0 and the start times strictly rise,
// which pieceAt relies on.
ExactPath::ExactPath(const NodeMovement& node) {
  pieces_.push_back({0, node.start, node.start, 0, node.startZ, node.startZ});
  for (const MovementEvent& event : inTimeOrder(node.events)) {
    if (event.time < 0) continue;
    // Read before the last piece can be replaced, so events of one time build on each other: from
    // (1, 2), a PlaceX to 10 and a PlaceY to 20 at the same time end at (10, 20).
    const Position here = along(pieces_.back(), event.time);
    const double height = heightAlong(pieces_.back(), event.time);
    // By default the node stands still from the event on, so a Setdest of speed 0 halts a walk
    // where it is.
    Piece piece{event.time, here, here, event.time, height, height};
    if (event.kind == EventKind::PlaceX) piece.start.x = piece.target.x = event.target.x;
    if (event.kind == EventKind::PlaceY) piece.start.y = piece.target.y = event.target.y;
    if (event.kind == EventKind::Setdest && event.target.speed > 0) {
      piece.target = {event.target.x, event.target.y};
      piece.targetZ = event.target.z.value_or(height);
      // A climb lengthens the way: 30 across, 40 along and 120 up make 130, which takes 13 seconds
      // at speed 10.
      const double dz = piece.targetZ - height;
      const double distance = dz == 0 ? std::hypot(piece.target.x - here.x, piece.target.y - here.y)
                                      : std::sqrt(std::pow(piece.target.x - here.x, 2) + std::pow(piece.target.y - here.y, 2) + dz * dz);
      piece.arrival = event.time + distance / event.target.speed;
    }
    // Of pieces from one time, the last stands.
    if (pieces_.back().from == event.time) pieces_.back() = piece;
    else pieces_.push_back(piece);
  }
}

Position ExactPath::along(const Piece& piece, double t) {
  // For a standing node arrival equals from, and these two tests return before the division could
  // be by zero.
  if (t >= piece.arrival) return piece.target;
  if (t <= piece.from) return piece.start;
  const double share = (t - piece.from) / (piece.arrival - piece.from);
  return {piece.start.x + (piece.target.x - piece.start.x) * share,
          piece.start.y + (piece.target.y - piece.start.y) * share};
}

double ExactPath::heightAlong(const Piece& piece, double t) {
  if (t >= piece.arrival) return piece.targetZ;
  if (t <= piece.from) return piece.startZ;
  return piece.startZ + (piece.targetZ - piece.startZ) * ((t - piece.from) / (piece.arrival - piece.from));
}

const ExactPath::Piece& ExactPath::pieceAt(double t) const {
  // Finds the first piece that starts after t and steps back one. With pieces from 0, 5 and 9, t =
  // 5 already belongs to the second; a t before 0 gets the first.
  const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), t,
                                      [](double time, const Piece& piece) { return time < piece.from; });
  return *(after == pieces_.begin() ? after : after - 1);
}

Position ExactPath::at(double t) const { return along(pieceAt(t), t); }

double ExactPath::heightAt(double t) const { return heightAlong(pieceAt(t), t); }

// Walks cut short by a later event do not count, only the piece that stands last.
double ExactPath::lastArrival() const { return pieces_.back().arrival; }

double ExactPath::lastEvent() const { return pieces_.back().from; }

Box ExactPath::reached(double end) const {
  Box box;
  // A piece counts until the next one starts or until end, and being straight it is covered by its
  // two end points. Starts are added too because a placement jumps. An end below 0 leaves the box
  // empty.
  for (size_t k = 0; k < pieces_.size() && pieces_[k].from <= end; ++k) {
    const double until = k + 1 < pieces_.size() ? std::min(pieces_[k + 1].from, end) : end;
    box.add(pieces_[k].start);
    box.add(along(pieces_[k], until));
  }
  return box;
}
