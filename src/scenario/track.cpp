// Positions between reports, and the tracks a reader builds row by row.
#include "scenario/track.h"

#include <algorithm>

#include "core/number_text.h"

std::optional<Position> trackAt(const NodeTrack& track, double t) {
  if (track.runs.empty()) return std::nullopt;
  if (track.always) {
    const TrackPoint& first = track.runs.front().front();
    const TrackPoint& last = track.runs.back().back();
    if (t <= first.t) return Position{first.x, first.y};
    if (t >= last.t) return Position{last.x, last.y};
  }
  for (const std::vector<TrackPoint>& run : track.runs) {
    if (t < run.front().t || t > run.back().t) continue;
    const auto after = std::upper_bound(run.begin(), run.end(), t, [](double time, const TrackPoint& p) { return time < p.t; });
    if (after == run.end()) return Position{run.back().x, run.back().y};
    const TrackPoint& b = *after;
    const TrackPoint& a = *(after - 1);
    const double share = (t - a.t) / (b.t - a.t);
    return Position{a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share};
  }
  return std::nullopt;
}

size_t TrackBuilder::find(const std::string& id) const {
  const auto at = std::lower_bound(index_.begin(), index_.end(), id,
                                   [](const std::pair<std::string, size_t>& entry, const std::string& key) { return entry.first < key; });
  return at != index_.end() && at->first == id ? at->second : nodes_.size();
}

bool TrackBuilder::has(const std::string& id) const { return find(id) < nodes_.size(); }

bool TrackBuilder::add(const std::string& id, TrackPoint point, int line, InputProblem& problem) {
  size_t node = find(id);
  if (node == nodes_.size()) {
    nodes_.push_back({id, {}, false});
    broken_.push_back(true);
    const auto at = std::lower_bound(index_.begin(), index_.end(), id,
                                     [](const std::pair<std::string, size_t>& entry, const std::string& key) { return entry.first < key; });
    index_.insert(at, {id, node});
  }
  NodeTrack& track = nodes_[node];
  if (!track.runs.empty()) {
    const double last = track.runs.back().back().t;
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
  if (broken_[node]) track.runs.emplace_back();
  broken_[node] = false;
  track.runs.back().push_back(point);
  lastTime_ = std::max(lastTime_, point.t);
  return true;
}

void TrackBuilder::breakRun(const std::string& id) {
  const size_t node = find(id);
  if (node < nodes_.size()) broken_[node] = true;
}

std::optional<TrackScenario> TrackBuilder::finish(InputProblem& problem) {
  if (nodes_.empty()) {
    problem = {0, "no node"};
    return std::nullopt;
  }
  TrackScenario scenario;
  scenario.nodes = std::move(nodes_);
  scenario.lastTime = lastTime_;
  return scenario;
}
