// Positions between reports, and the tracks a reader builds row by row.
#include "scenario/track.h"

#include <algorithm>

#include "core/number_text.h"
#include "platform/interrupt.h"

// Answers where a node is at a given time and turns reported rows into tracks. TrackBuilder::add
// appends rows to their node's points, moves points to the spill when too many are held, and
// leaves disordered nodes to finish(), which sorts them and hands everything to a TrackScenario. A
// track's full course is its spilled runs in order, followed by its points in memory. trackPointAt
// looks at the points in memory alone, so a track with spilled runs has to go through wholeTrack
// first, as changeTracks and sortTrack do.
std::optional<TrackPoint> trackPointAt(const NodeTrack& track, double t, double slack) {
  if (track.points.empty() || !track.presence.at(t, slack)) return std::nullopt;
  const std::vector<TrackPoint>& points = track.points;
  // At or before the first report the answer is that report with its own t, and after the last one
  // likewise; the branches between the two return the time asked for.
  if (t <= points.front().t) return points.front();
  // The first report strictly later than t. As t is past the first report here, the one before it
  // exists too, and a.t <= t < b.t keeps the division below from being by zero.
  const auto after = std::upper_bound(points.begin(), points.end(), t, [](double time, const TrackPoint& p) { return time < p.t; });
  if (after == points.end()) return points.back();
  const TrackPoint& b = *after;
  const TrackPoint& a = *(after - 1);
  // A sample at a stated time (k × 0.1 s is not always the double of its decimal) takes the
  // stated position, never one interpolated across the rounding.
  if (t - a.t <= slack || (track.holds && b.t - t > slack)) return TrackPoint{t, a.x, a.y, a.z};
  if (b.t - t <= slack) return TrackPoint{t, b.x, b.y, b.z};
  // With reports at t = 10 (x = 0) and t = 20 (x = 50), t = 14 gives a share of 0.4 and so x = 20.
  const double share = (t - a.t) / (b.t - a.t);
  return TrackPoint{t, a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share, a.z + (b.z - a.z) * share};
}

std::optional<Position> trackAt(const NodeTrack& track, double t, double slack) {
  const std::optional<TrackPoint> point = trackPointAt(track, t, slack);
  if (!point) return std::nullopt;
  return Position{point->x, point->y};
}

// The result refers either into the scenario or to loaded, so loaded must outlive its use; when
// nothing was spilled, loaded is left as it was.
const NodeTrack& wholeTrack(const TrackScenario& scenario, size_t k, NodeTrack& loaded) {
  const NodeTrack& track = scenario.nodes[k];
  if (track.spilled.empty()) return track;
  // The copy takes no spilled runs over, so it passes for a track held wholly in memory.
  loaded = {track.id, track.type, {}, track.presence, {}, track.holds};
  size_t count = track.points.size();
  for (const SpilledPoints& run : track.spilled) count += run.count;
  loaded.points.reserve(count);
  // Runs were spilled from the front of the track, so reading them in turn and adding the points
  // in memory last restores the order.
  for (const SpilledPoints& run : track.spilled) scenario.spill->read(run, loaded.points);
  loaded.points.insert(loaded.points.end(), track.points.begin(), track.points.end());
  return loaded;
}

void changeTracks(TrackScenario& scenario, const std::function<void(NodeTrack&)>& change) {
  NodeTrack whole;
  for (size_t k = 0; k < scenario.nodes.size(); ++k) {
    NodeTrack& track = scenario.nodes[k];
    if (track.spilled.empty()) {
      change(track);
      continue;
    }
    wholeTrack(scenario, k, whole);
    change(whole);
    // The changed points are cut up again just as they were joined: with runs of 3 and 2 points
    // and 1 in memory, from stands at 0, 3 and then 5. A change in their number would shift every
    // later piece.
    const TrackPoint* from = whole.points.data();
    for (const SpilledPoints& run : track.spilled) {
      scenario.spill->rewrite(run, from);
      from += run.count;
    }
    std::copy(from, from + track.points.size(), track.points.begin());
    // For a spilled track the points and the presence are all that is carried back, so change must
    // not count on altering anything else. The moved-out presence does no harm, as wholeTrack
    // fills whole afresh for the next such track.
    track.presence = std::move(whole.presence);
  }
}

double trackStart(const TrackScenario& scenario, size_t k) {
  const NodeTrack& track = scenario.nodes[k];
  // A spilled track begins in its first run, not in points, whose front is a later report.
  if (track.spilled.empty()) return track.points.empty() ? INFINITY : track.points.front().t;
  std::vector<TrackPoint> head;
  // One point is read back instead of the whole run.
  scenario.spill->read({track.spilled.front().offset, 1}, head);
  return head.front().t;
}

double firstTime(const TrackScenario& scenario) {
  double first = INFINITY;
  for (size_t k = 0; k < scenario.nodes.size(); ++k) first = std::min(first, trackStart(scenario, k));
  // Nodes without a point count as infinity and never win the minimum; if that is all there is,
  // the result is 0.
  return std::isfinite(first) ? first : 0;
}

void shiftTimes(TrackScenario& scenario, double origin) {
  changeTracks(scenario, [origin](NodeTrack& track) {
    for (TrackPoint& point : track.points) point.t -= origin;
    track.presence.shift(origin);
  });
  if (scenario.duration) *scenario.duration -= origin;
  scenario.lastTime -= origin;
}

size_t TrackBuilder::find(const std::string& id) const {
  const auto at = index_.find(id);
  return at != index_.end() ? at->second : nodes_.size();
}

bool TrackBuilder::has(const std::string& id) const { return find(id) < nodes_.size(); }

bool TrackBuilder::add(const std::string& id, TrackPoint point, int line, InputProblem& problem) {
  // Asked once in 4096 rows, so that a long read can be stopped without the cost of asking at each
  // row.
  if (++added_ % 4096 == 0) platform::stopIfInterrupted();
  size_t node = find(id);
  // For an unknown id find() gives nodes_.size(), which is the very index the new node gets. The
  // per-node vectors must grow together here, as one index serves them all.
  if (node == nodes_.size()) {
    nodes_.push_back({id, {}, {}, {}, {}});
    // A new node starts as broken, so that its first report opens a span of presence.
    broken_.push_back(true);
    unsorted_.push_back(false);
    last_.push_back(-INFINITY);
    index_.emplace(id, node);
  }
  NodeTrack& track = nodes_[node];
  if (!track.points.empty() || !track.spilled.empty()) {
    const double last = last_[node];
    // In an unsorted node the last point held need not be the one at the latest time, so even an
    // equal time cannot be replaced in place. Of times 5, 3, 5 the third is kept and merged at the
    // end.
    if (point.t <= last && unsorted_[node]) {  // placed and merged at finish()
      if (point.t < last) ++outOfOrder_;
      track.points.push_back(point);
      if (++held_ >= spillPlace_.budget) spillHeld();
      return true;
    }
    if (point.t == last) {  // the node's last point is always held, never spilled
      TrackPoint& earlier = track.points.back();
      ++repeated_;
      if (earlier.x != point.x || earlier.y != point.y || earlier.z != point.z) ++moved_;
      earlier = point;
      return true;
    }
    if (point.t < last && sorts_) {
      ++outOfOrder_;
      unsorted_[node] = true;
      track.points.push_back(point);  // placed, its presence made and repeats merged at finish()
      if (++held_ >= spillPlace_.budget) spillHeld();
      return true;
    }
    if (point.t < last) {
      problem = {line, "the time of node " + id + " goes back from " + formatNumber(last, 12) + " to " +
                           formatNumber(point.t, 12)};
      return false;
    }
  }
  // The box is widened before it is tested: x from -1e308 to 1e308 are both finite, yet their
  // difference overflows to infinity and the row is refused.
  minX_ = std::min(minX_, point.x), maxX_ = std::max(maxX_, point.x);
  minY_ = std::min(minY_, point.y), maxY_ = std::max(maxY_, point.y);
  if (!std::isfinite(maxX_ - minX_) || !std::isfinite(maxY_ - minY_)) {
    problem = {line, "the positions span more metres than a number holds (x from " + formatNumber(minX_) + " to " +
                         formatNumber(maxX_) + ", y from " + formatNumber(minY_) + " to " + formatNumber(maxY_) + ")"};
    return false;
  }
  // Compared before last_ moves on. With a gap of 10 and a last report at 50, one at 60 continues
  // the span and one at 61 starts another.
  if (maxGap_ && !track.points.empty() && point.t - last_[node] > *maxGap_) broken_[node] = true;
  // The span opens with no length, and extendTo stretches it from this report on.
  if (broken_[node]) track.presence.add({point.t, point.t, true});
  broken_[node] = false;
  track.presence.extendTo(point.t);
  track.points.push_back(point);
  last_[node] = point.t;
  lastTime_ = std::max(lastTime_, point.t);
  // The count runs over the points of all nodes together; a report that replaced another did not
  // raise it.
  if (++held_ >= spillPlace_.budget) spillHeld();
  return true;
}

// Every node's points in memory go to the spill, each as a run of its own.
void TrackBuilder::spillHeld() {
  // Made on first need, so a scenario that stays within the budget ends up with no spill at all.
  if (!spill_) spill_ = std::make_shared<PointSpill>(spillPlace_.files ? *spillPlace_.files : platform::disk());
  // Counted anew, as each node keeps one point: nodes with 5, 1 and 3 points write runs of 4 and 2
  // and leave 3 held.
  held_ = 0;
  for (NodeTrack& track : nodes_) {
    if (track.points.size() < 2) {
      held_ += track.points.size();
      continue;
    }
    const TrackPoint last = track.points.back();
    track.points.pop_back();
    track.spilled.push_back(spill_->append(track.points));
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<TrackPoint>().swap(track.points);
    track.points.push_back(last);
    ++held_;
  }
}

void TrackBuilder::breakRun(const std::string& id) {
  const size_t node = find(id);
  // An id not added yet can be passed over, since its first report opens a span anyway.
  if (node < nodes_.size()) broken_[node] = true;
}

void TrackBuilder::setType(const std::string& id, const std::string& type) {
  const size_t node = find(id);
  if (node < nodes_.size() && nodes_[node].type.empty()) nodes_[node].type = type;
}

// An unsorted node's reports in time order (of one time the last in file order), and its presence
// made again from them: from its first report to its last, apart across a silence beyond the gap.
void TrackBuilder::sortTrack(size_t node) {
  // A scenario of this one node lets wholeTrack join the spilled runs. The node's place in nodes_
  // is hollow until the sorted track is put back at the end.
  TrackScenario spilled;
  spilled.spill = spill_;
  spilled.nodes.push_back(std::move(nodes_[node]));
  NodeTrack loaded;
  NodeTrack track = wholeTrack(spilled, 0, loaded);
  // Stability matters: reports of one time stay in file order, so overwriting the previous one
  // below leaves the last.
  std::stable_sort(track.points.begin(), track.points.end(), [](const TrackPoint& a, const TrackPoint& b) { return a.t < b.t; });
  std::vector<TrackPoint> points;
  for (const TrackPoint& point : track.points) {
    if (!points.empty() && points.back().t == point.t) {
      ++repeated_;
      if (points.back().x != point.x || points.back().y != point.y || points.back().z != point.z) ++moved_;
      points.back() = point;
    } else {
      points.push_back(point);
    }
  }
  track.presence = NodePresence();
  for (size_t k = 0; k < points.size(); ++k) {
    // With a gap of 10, reports at 0, 5, 30 and 32 give the spans 0 to 5 and 30 to 32.
    if (k == 0 || (maxGap_ && points[k].t - points[k - 1].t > *maxGap_)) track.presence.add({points[k].t, points[k].t, true});
    track.presence.extendTo(points[k].t);
  }
  track.points = std::move(points);
  // All points are in memory now; runs left here would be read a second time by wholeTrack.
  track.spilled.clear();
  nodes_[node] = std::move(track);
}

std::optional<TrackScenario> TrackBuilder::finish(InputProblem& problem) {
  if (nodes_.empty()) {
    problem = {0, "no node"};
    return std::nullopt;
  }
  // Sorting comes before the moves below, because sortTrack needs nodes_ and spill_, and before
  // the warnings, because it adds to the repeated reports they state.
  for (size_t node = 0; node < nodes_.size(); ++node) {
    if (unsorted_[node]) sortTrack(node);
  }
  TrackScenario scenario;
  // The nodes and the spill are moved out, so the builder is spent after this.
  scenario.nodes = std::move(nodes_);
  scenario.spill = std::move(spill_);
  scenario.lastTime = lastTime_;
  scenario.hasHeights = heights_;
  if (outOfOrder_ > 0) {
    scenario.warnings.push_back(formatNumber(static_cast<double>(outOfOrder_)) + " reports before their node's last one: each node's sorted by time\n");
  }
  if (repeated_ > 0) {
    scenario.warnings.push_back(formatNumber(static_cast<double>(repeated_)) + " repeated reports, " + formatNumber(static_cast<double>(moved_)) +
                                " at another place: the last of each kept\n");
  }
  return scenario;
}
