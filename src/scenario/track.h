// Movement as reported positions: each node's positions at the times a tool reported them, the
// motion linear between two consecutive reports and held before the first and after the last,
// and when the node is present (SUMO FCD and tables: while reported; The ONE: from its first
// report on; BonnMotion: throughout, or while switched on).
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/position.h"
#include "scenario/point_spill.h"
#include "scenario/presence.h"
#include "scenario/track_point.h"

struct NodeTrack {
  std::string id;                  // the input's own
  std::string type;                // its type where the input gives one (SUMO's vType, a type column)
  std::vector<TrackPoint> points;  // ascending in time; those after the spilled ones, if any
  NodePresence presence;
  std::vector<SpilledPoints> spilled;  // its earlier points, in time order, in the scenario's spill
  bool holds = false;  // between two reports it stays where the first put it (else it moves straight)
};

// The box a scenario states for its area.
struct StatedArea {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct TrackScenario {
  std::vector<NodeTrack> nodes;  // in the order the input first names them
  std::shared_ptr<PointSpill> spill;  // where the spilled points are; none when none were
  std::optional<double> duration;  // stated (BonnMotion's duration=)
  std::optional<StatedArea> area;  // stated (The ONE's header, BonnMotion's x= and y=)
  double lastTime = 0;           // the latest time reported
  bool hasHeights = false;       // the input gives heights (z), which the points then hold
  std::vector<std::string> notes;     // what the reader noticed, for the run log
  std::vector<std::string> warnings;  // what a user should hear of at once, for the console too
};

// Node k's track with every point in memory: the track itself, or loaded (its points read back
// from the spill) when some were spilled.
const NodeTrack& wholeTrack(const TrackScenario& scenario, size_t k, NodeTrack& loaded);
// Calls change with each node's whole track in turn, and keeps what it changed: the points (their
// count must stay, spilled ones are written back) and the presence.
void changeTracks(TrackScenario& scenario, const std::function<void(NodeTrack&)>& change);

// The time of node k's first point (infinity without one).
double trackStart(const TrackScenario& scenario, size_t k);
// The earliest time the scenario reports (0 without a report).
double firstTime(const TrackScenario& scenario);
// Every time of the scenario moved by -origin (reports, presence, the stated duration and the last
// time), so that origin becomes 0.
void shiftTimes(TrackScenario& scenario, double origin);

// Where the node is at time t, linear between the reports around t; empty while it is absent
// (presence taken within slack seconds of its stated times, see PresenceSpan::holds).
std::optional<Position> trackAt(const NodeTrack& track, double t, double slack = 0);
// The same with its height.
std::optional<TrackPoint> trackPointAt(const NodeTrack& track, double t, double slack = 0);

// Why an input cannot be read: the line (from 1, the header included; 0 for the file as a whole)
// and what is wrong there.
struct InputProblem {
  int line = 0;
  std::string what;
};

// Collects rows "time id x y" into tracks, checking that a node's times go forward; a node is
// present from a report through the last one that continues it. A second report of a node at one
// time replaces the first (a logger's later fix), and is counted. Past the spill budget the points
// gathered go to the spill (each node's last stays, for a report that replaces it).
class TrackBuilder {
 public:
  explicit TrackBuilder(SpillPlace spill = {}) : spillPlace_(spill) {}
  // False (with the problem) for a time before the node's last one, or a place that with the
  // others spans more metres than a number holds.
  bool add(const std::string& id, TrackPoint point, int line, InputProblem& problem);
  // A node not reported for more than seconds is absent between its two reports.
  void breakAfter(std::optional<double> seconds) { maxGap_ = seconds; }
  // A node's reports may come out of time order (a log listing each node newest first): they are
  // sorted per node at finish() and counted, rather than refused.
  void sortsReports() { sorts_ = true; }
  // A gap in a node's reports: its next point starts a new span of presence.
  void breakRun(const std::string& id);
  // The node's type, as first given (the node must have been added).
  void setType(const std::string& id, const std::string& type);
  // The input gives heights.
  void carriesHeights() { heights_ = true; }
  // The tracks in order of first appearance; a problem (line 0) without a node.
  std::optional<TrackScenario> finish(InputProblem& problem);
  bool has(const std::string& id) const;

 private:
  std::vector<NodeTrack> nodes_;
  std::vector<bool> broken_;
  std::vector<double> last_;  // each node's latest time
  SpillPlace spillPlace_;
  std::shared_ptr<PointSpill> spill_;
  size_t held_ = 0;  // points in memory
  void spillHeld();
  std::unordered_map<std::string, size_t> index_;
  double lastTime_ = 0;
  bool heights_ = false;
  long long added_ = 0;
  long long repeated_ = 0;  // second reports of a node at one time
  long long moved_ = 0;     // ... of them at another place
  std::optional<double> maxGap_;
  bool sorts_ = false;
  long long outOfOrder_ = 0;
  std::vector<bool> unsorted_;  // per node: a report came before its last
  void sortTrack(size_t node);
  double minX_ = INFINITY, maxX_ = -INFINITY, minY_ = INFINITY, maxY_ = -INFINITY;
  size_t find(const std::string& id) const;  // nodes_.size() when absent
};
