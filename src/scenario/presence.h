// When a node is present in its scenario: the times its input says it takes part (SUMO lists the
// vehicle, a table has its rows, a node is switched on). Every reader states it the same way; a
// node present throughout is one unbounded span, never an empty list.
#pragma once

#include <cmath>
#include <vector>

// From start up to stop; with throughStop the node is there at stop too (its last report),
// otherwise stop is the first time it is gone (SUMO's activity "stop", a switch-off).
struct PresenceSpan {
  double start = -INFINITY;
  double stop = INFINITY;
  bool throughStop = false;

  // slack: how far a sample's time may lie from a stated one and still be that time (a sample at
  // k × 0.2 s is not always the double of its decimal).
  bool holds(double t, double slack = 0) const {
    return t >= start - slack && (t < stop - slack || (throughStop && t <= stop + slack));
  }
};

// A node switched on or off at a time (BonnMotion's status words, an ns-2 agent's activate and
// deactivate).
struct PresenceSwitch {
  double t = 0;
  bool on = true;
};

class NodePresence {
 public:
  NodePresence() = default;  // never present, until spans are added

  static NodePresence always() {
    NodePresence presence;
    presence.spans_.push_back({});
    return presence;
  }

  // Spans are added in time order, each after the one before.
  void add(PresenceSpan span) { spans_.push_back(span); }
  // The last span goes on to t, which it holds.
  void extendTo(double t) {
    spans_.back().stop = t;
    spans_.back().throughStop = true;
  }
  // The last span ends at t, the first time the node is gone.
  void stopAt(double t) {
    spans_.back().stop = t;
    spans_.back().throughStop = false;
  }

  bool at(double t, double slack = 0) const {
    for (const PresenceSpan& span : spans_) {
      if (span.holds(t, slack)) return true;
      if (t < span.start - slack) return false;
    }
    return false;
  }
  // The presence switches give, taken in order (of one time the last stands): on from a switch on
  // to the next switch off. Before its first switch a node is in the other state (one first
  // switched off was on); a node without switches is on throughout.
  static NodePresence fromSwitches(const std::vector<PresenceSwitch>& switches) {
    NodePresence presence;
    bool on = switches.empty() || !switches.front().on;
    if (on) presence.add({});
    for (const PresenceSwitch& change : switches) {
      if (change.on && !on) {
        if (!presence.spans_.empty() && presence.spans_.back().stop == change.t) {
          presence.spans_.back().stop = INFINITY;  // off and on again at one time
        } else {
          presence.add({change.t, INFINITY});
        }
      }
      if (!change.on && on) {
        if (presence.spans_.back().start == change.t) {
          presence.spans_.pop_back();  // on and off again at one time
        } else {
          presence.stopAt(change.t);
        }
      }
      on = change.on;
    }
    return presence;
  }

  // Every span moved by -origin.
  void shift(double origin) {
    for (PresenceSpan& span : spans_) {
      span.start -= origin;
      span.stop -= origin;
    }
  }

  bool isAlways() const { return spans_.size() == 1 && std::isinf(spans_[0].start) && std::isinf(spans_[0].stop); }
  const std::vector<PresenceSpan>& spans() const { return spans_; }

 private:
  std::vector<PresenceSpan> spans_;
};
