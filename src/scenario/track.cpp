// Positions between reports, and the tracks a reader builds row by row.
#include "scenario/track.h"

#include <algorithm>

#include "core/number_text.h"
#include "platform/interrupt.h"

std::optional<TrackPoint> trackPointAt(const NodeTrack& track, double t, double slack) {
  if (track.points.empty() || !track.presence.at(t, slack)) return std::nullopt;
  const std::vector<TrackPoint>& points = track.points;
  if (t <= points.front().t) return points.front();
  const auto after = std::upper_bound(points.begin(), points.end(), t, [](double time, const TrackPoint& p) { return time < p.t; });
  if (after == points.end()) return points.back();
  const TrackPoint& b = *after;
  const TrackPoint& a = *(after - 1);
  const double share = (t - a.t) / (b.t - a.t);
  return TrackPoint{t, a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share, a.z + (b.z - a.z) * share};
}

std::optional<Position> trackAt(const NodeTrack& track, double t, double slack) {
  const std::optional<TrackPoint> point = trackPointAt(track, t, slack);
  if (!point) return std::nullopt;
  return Position{point->x, point->y};
}

double firstTime(const TrackScenario& scenario) {
  double first = INFINITY;
  for (const NodeTrack& track : scenario.nodes) {
    if (!track.points.empty()) first = std::min(first, track.points.front().t);
  }
  return std::isfinite(first) ? first : 0;
}

void shiftTimes(TrackScenario& scenario, double origin) {
  for (NodeTrack& track : scenario.nodes) {
    for (TrackPoint& point : track.points) point.t -= origin;
    track.presence.shift(origin);
  }
  if (scenario.duration) *scenario.duration -= origin;
  scenario.lastTime -= origin;
}

size_t TrackBuilder::find(const std::string& id) const {
  const auto at = index_.find(id);
  return at != index_.end() ? at->second : nodes_.size();
}

bool TrackBuilder::has(const std::string& id) const { return find(id) < nodes_.size(); }

bool TrackBuilder::add(const std::string& id, TrackPoint point, int line, InputProblem& problem) {
  if (++added_ % 4096 == 0) platform::stopIfInterrupted();
  size_t node = find(id);
  if (node == nodes_.size()) {
    nodes_.push_back({id, {}, {}, {}});
    broken_.push_back(true);
    index_.emplace(id, node);
  }
  NodeTrack& track = nodes_[node];
  if (!track.points.empty()) {
    const double last = track.points.back().t;
    if (point.t == last) {
      problem = {line, "a second row for node " + id + " at time " + formatNumber(point.t, 12)};
      return false;
    }
    if (point.t < last) {
      problem = {line, "the time of node " + id + " goes back from " + formatNumber(last, 12) + " to " +
                           formatNumber(point.t, 12)};
      return false;
    }
  }
  minX_ = std::min(minX_, point.x), maxX_ = std::max(maxX_, point.x);
  minY_ = std::min(minY_, point.y), maxY_ = std::max(maxY_, point.y);
  if (!std::isfinite(maxX_ - minX_) || !std::isfinite(maxY_ - minY_)) {
    problem = {line, "the positions span more metres than a number holds (x from " + formatNumber(minX_) + " to " +
                         formatNumber(maxX_) + ", y from " + formatNumber(minY_) + " to " + formatNumber(maxY_) + ")"};
    return false;
  }
  if (broken_[node]) track.presence.add({point.t, point.t, true});
  broken_[node] = false;
  track.presence.extendTo(point.t);
  track.points.push_back(point);
  lastTime_ = std::max(lastTime_, point.t);
  return true;
}

void TrackBuilder::breakRun(const std::string& id) {
  const size_t node = find(id);
  if (node < nodes_.size()) broken_[node] = true;
}

void TrackBuilder::setType(const std::string& id, const std::string& type) {
  const size_t node = find(id);
  if (node < nodes_.size() && nodes_[node].type.empty()) nodes_[node].type = type;
}

std::optional<TrackScenario> TrackBuilder::finish(InputProblem& problem) {
  if (nodes_.empty()) {
    problem = {0, "no node"};
    return std::nullopt;
  }
  TrackScenario scenario;
  scenario.nodes = std::move(nodes_);
  scenario.lastTime = lastTime_;
  scenario.hasHeights = heights_;
  return scenario;
}
