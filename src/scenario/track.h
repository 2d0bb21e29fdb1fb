// Movement as reported positions: each node's positions at the times a tool reported them, the
// motion linear between two consecutive reports, and the node present only while it is reported
// (SUMO FCD, The ONE, CSV), or throughout (BonnMotion's waypoints).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/position.h"

struct TrackPoint {
  double t = 0;
  double x = 0;
  double y = 0;
};

struct NodeTrack {
  std::string id;                             // the input's own
  std::vector<std::vector<TrackPoint>> runs;  // present from each run's first time to its last
  bool always = false;  // present throughout: at its first point before it, at its last after
};

// The box a scenario states for its area.
struct StatedArea {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct TrackScenario {
  std::vector<NodeTrack> nodes;  // in the order the input first names them
  std::optional<double> duration;  // stated (BonnMotion's duration=)
  std::optional<StatedArea> area;  // stated (The ONE's header, BonnMotion's x= and y=)
  double lastTime = 0;           // the latest time reported
};

// Where the node is at time t, linear between the reports around t; empty while it is absent.
std::optional<Position> trackAt(const NodeTrack& track, double t);

// Why an input cannot be read: the line (from 1, the header included; 0 for the file as a whole)
// and what is wrong there.
struct InputProblem {
  int line = 0;
  std::string what;
};

// Collects rows "time id x y" into tracks, checking that a node's times go forward.
class TrackBuilder {
 public:
  // False (with the problem) for a second row of one node and time, or a time before the node's
  // last one.
  bool add(const std::string& id, TrackPoint point, int line, InputProblem& problem);
  // A gap in a node's reports: its next point starts a new run.
  void breakRun(const std::string& id);
  // The tracks in order of first appearance; a problem (line 0) without a node.
  std::optional<TrackScenario> finish(InputProblem& problem);
  bool has(const std::string& id) const;

 private:
  std::vector<NodeTrack> nodes_;
  std::vector<bool> broken_;
  std::vector<std::pair<std::string, size_t>> index_;  // sorted by id
  double lastTime_ = 0;
  size_t find(const std::string& id) const;  // nodes_.size() when absent
};
