// Sampling each node's exact path into the trace.
#include "conversion/exact_trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/conversions.h"
#include "core/lines.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "core/timing.h"
#include "platform/interrupt.h"

namespace {

// Samples each node's position at t = 0, interval, 2 * interval and so on into a trace, one node's
// block after another. writeExactTrace fills the common parameters, then sends reported tracks to
// writeReports, and event moves or timed walks to writeMoves. Both settle the duration, refuse one
// that needs too many samples, work out the area box and wrap the position lookup in a Motion, so
// that writeSamples need not know the input's kind. The box has to be complete first, because the
// trace is opened with it before a sample is written.
struct Duration {
  double seconds = 0;
  std::string source;      // for the run log
  // Set only when neither the run nor the input gave a length; warnOfLongRun stays silent without
  // it.
  bool fromArrival = false;
};

// Takes the first length available: the run's own, the input's stated one, then the last arrival.
// Empty means the stated duration could not be used; the reason is already logged, so the caller
// just fails.
std::optional<Duration> chooseDuration(RunContext& context, const ConversionSettings& settings, const StatedBounds& stated,
                                       double lastArrival) {
  if (settings.duration > 0) return Duration{static_cast<double>(settings.duration), "--duration"};
  if (stated.duration) {
    std::string problem;
    const std::optional<double> seconds = statedDuration(stated, problem);
    if (!seconds) {
      logFailure(context, problem);
      return std::nullopt;
    }
    return Duration{*seconds, stated.durationFile};
  }
  return Duration{lastArrival, "the last arrival", true};
}

// The console's one word on a run that goes on long after its last event.
void warnOfLongRun(RunContext& context, const std::string& name, const Duration& duration, double lastEvent) {
  // With the last event at 100 s, an arrival at 105 s passes quietly, while one at 130 s is
  // announced as 30 s after it. When the only events are at time 0, any later arrival is
  // announced.
  if (!duration.fromArrival || duration.seconds <= 1.1 * lastEvent) return;
  context.console << name << ": runs to the last arrival at " << formatNumber(duration.seconds) << " s, "
                  << formatNumber(duration.seconds - lastEvent)
                  << " s after its last event; give --duration for the simulation's length\n";
}

}  // namespace

// Has to run before sampling: lastSampleIndex yields an int, and the limit keeps that index and
// each node's block bounded. The limit counts one node's samples, not those of all nodes together.
bool withinSampleLimit(RunContext& context, const std::string& title, double duration, double interval,
                       const std::string& hint) {
  // Written as the condition to pass, so that a NaN duration, or an interval of 0 (infinite or NaN
  // quotient), fails the comparison and is refused.
  if (duration >= 0 && duration / interval <= kMostSamples) return true;
  logFailure(context, title + ": " + formatRoundTrip(duration) + " s in steps of " + formatRoundTrip(interval) +
                          " s is more than a million samples" + hint + "\n");
  return false;
}

namespace {

// Where a node is at time t; empty while it is absent.
using PositionAt = std::function<std::optional<Position>(size_t node, double t)>;
// A present node's height at time t, for a trace of heights.
using HeightAt = std::function<double(size_t node, double t)>;

// Where each node is at any time: its position (none while absent) and its height.
struct Motion {
  PositionAt at;
  // Asked only for a node and time at which the position lookup has just given a position.
  HeightAt heightAt;
};

// Opens the trace with parameters' title, count, interval, range and ids over area's box, and
// writes every node's position at t = 0, interval, ... up to duration, then the end section.
Outcome writeSamples(TraceWriter& trace, TraceParameters parameters, const Box& area, double duration, const Motion& motion,
                     const std::string& converterLines) {
  const PositionAt& at = motion.at;
  const HeightAt& heightAt = motion.heightAt;
  // The area goes in as a corner and a size: a box from x = -10 to x = 30 gives minX -10 and areaX
  // 40. Whatever area or duration the caller put in parameters is overwritten here.
  parameters.exact = true;
  parameters.minX = area.minX;
  parameters.minY = area.minY;
  parameters.areaX = area.maxX - area.minX;
  parameters.areaY = area.maxY - area.minY;
  parameters.wholeArea = false;
  parameters.duration = 0;
  if (!trace.open(parameters)) return Outcome::Failed;
  const double interval = parameters.refreshInterval;
  // For 10 s in steps of 3 s the last index is 3, so the samples are at 0, 3, 6 and 9 s;
  // finishExact still receives the full 10 s.
  const int last = lastSampleIndex(duration, interval);
  for (size_t node = 0; node < static_cast<size_t>(parameters.nodeCount); ++node) {
    platform::stopIfInterrupted();
    for (int k = 0; k <= last; ++k) {
      // Multiplied from the index instead of adding interval each time, so rounding errors do not
      // build up over a long run.
      const double t = k * interval;
      if (const std::optional<Position> p = at(node, t)) {
        trace.writeSample(static_cast<int>(node), t, p->x, p->y, parameters.heights ? heightAt(node, t) : 0);
      } else {
        trace.writeAbsence(static_cast<int>(node), t);
      }
    }
    trace.closeBlock(static_cast<int>(node));
    trace.logProgress(static_cast<int>(node) + 1, converterLines);
  }
  return trace.finishExact(duration) ? Outcome::Completed : Outcome::Failed;
}

// The box of every reported position up to end and of every sampled one, widened to the stated
// area.
Box areaOf(const TrackScenario& scenario, double end) {
  Box box;
  NodeTrack loaded;
  for (size_t k = 0; k < scenario.nodes.size(); ++k) {
    const NodeTrack& track = wholeTrack(scenario, k, loaded);
    for (const TrackPoint& point : track.points) {
      if (point.t <= end) box.add(Position{point.x, point.y});
    }
    // The end can fall between two reports, where the node is at a place that no report up to end
    // names.
    if (const auto at = trackAt(track, end)) box.add(*at);
    // A node that is always present counts with its first report even when that comes after end, a
    // point the loop above leaves out.
    if (track.presence.isAlways() && !track.points.empty()) box.add(Position{track.points.front().x, track.points.front().y});
  }
  // The stated area can only enlarge the box: positions outside it stay inside the result. The
  // closing false marks this box as not empty.
  if (scenario.area) box.add(Box{scenario.area->minX, scenario.area->minY, scenario.area->maxX, scenario.area->maxY, false});
  return box;
}

// Reported positions: to --duration, the stated duration or the last report.
Outcome writeReports(RunContext& context, const ConversionSettings& settings, TraceWriter& trace, const ScenarioReading& reading,
                     const TraceParameters& parameters) {
  const TrackScenario& scenario = *reading.tracks;
  const double duration = settings.duration > 0 ? settings.duration : scenario.duration.value_or(scenario.lastTime);
  const char* source = settings.duration > 0 ? "--duration" : scenario.duration ? "stated" : "the last report";
  const double first = firstTime(scenario);
  // True when time 0 lies before the first report, which leaves the trace with a stretch at its
  // start that nobody reported.
  const bool countsFromZero = !settings.reading.timeFromFirst && first > 0;
  const std::string hint = countsFromZero ? "; its reports start at " + timeText(first) +
                                                " s (a clock's time?): --time-origin first counts from the first report"
                                          : "";
  if (!withinSampleLimit(context, reading.title, duration, settings.refreshInterval, hint)) return Outcome::Failed;
  // For a run of 100 s, a first report at 70 s brings the notice and one at 40 s does not.
  if (countsFromZero && first > duration / 2) {  // a simulation begun later than 0 (SUMO's --begin)
    logNotice(context, reading.title + ": nobody is reported before " + timeText(first) +
                           " s, more than half of the run: its first samples are empty; --time-origin first counts from the "
                           "first report\n");
  }
  context.runLog << "Duration: " << formatRoundTrip(duration) << " s (" << source << ")\n";
  const double slack = sampleSlack(settings.refreshInterval);
  // The nodes are sampled one after the other: each node's whole track is read once.
  NodeTrack loaded;
  const NodeTrack* track = nullptr;
  // One past the last node, so it matches no index and the first lookup loads a track.
  size_t held = scenario.nodes.size();
  const auto trackOf = [&](size_t node) -> const NodeTrack& {
    // Position and height lookups share this one held track. It is cheap only because writeSamples
    // finishes a node before starting the next; sampling time by time would fetch a track at every
    // step.
    if (node != held) track = &wholeTrack(scenario, node, loaded), held = node;
    return *track;
  };
  const Motion motion{[&](size_t node, double t) { return trackAt(trackOf(node), t, slack); },
                      [&](size_t node, double t) { return trackPointAt(trackOf(node), t, slack).value_or(TrackPoint{}).z; }};
  return writeSamples(trace, parameters, areaOf(scenario, duration), duration, motion, "");
}

// OPNET legs as timed events, each leg from the time the one before it ends (a leg of no duration
// jumps).
std::vector<NodeMovement> walkEvents(const ScenarioReading& reading) {
  std::vector<NodeMovement> nodes;
  for (size_t node = 0; node < reading.walks.size(); ++node) {
    NodeMovement movement{reading.walkStarts[node], std::nullopt, {}};
    Position from = movement.start;
    double time = 0;
    int order = 0;
    for (const TimedLeg& leg : reading.walks[node]) {
      const double distance = std::hypot(leg.x - from.x, leg.y - from.y);
      // From (0, 0) to (30, 40) in 10 s is 50 m at 5 m/s, and the next leg's event is at 10 s. A
      // leg to the same place gets speed 0 and stands the node there.
      const double speed = leg.duration > 0 ? distance / leg.duration : std::numeric_limits<double>::infinity();
      movement.events.push_back({time, static_cast<int>(node), {leg.x, leg.y, speed}, order++});
      // A negative duration adds nothing, so event times never run backwards.
      time += std::max(0.0, leg.duration);
      from = {leg.x, leg.y};
    }
    nodes.push_back(std::move(movement));
  }
  return nodes;
}

// Moves by events (or walks as events): to --duration, the stated duration or the last arrival.
Outcome writeMoves(RunContext& context, const ConversionSettings& settings, TraceWriter& trace, const ScenarioReading& reading,
                   const TraceParameters& parameters) {
  for (const std::vector<std::string>& notes : reading.walkNotes) {
    for (const std::string& note : notes) context.runLog << note;
  }
  const std::vector<NodeMovement> nodes = reading.moves.empty() ? walkEvents(reading) : reading.moves;
  std::vector<ExactPath> paths;
  double lastArrival = 0, lastEvent = 0;
  for (const NodeMovement& node : nodes) {
    // This reference is good for the current pass only, since the next emplace_back may move the
    // paths.
    const ExactPath& path = paths.emplace_back(node);
    lastArrival = std::max(lastArrival, path.lastArrival());
    lastEvent = std::max(lastEvent, path.lastEvent());
  }
  // The paths must all be built first, because the fallback length is the latest arrival among all
  // nodes.
  const std::optional<Duration> duration = chooseDuration(context, settings, reading.stated, lastArrival);
  if (!duration) return Outcome::Failed;
  if (!withinSampleLimit(context, parameters.title, duration->seconds, settings.refreshInterval)) return Outcome::Failed;
  context.runLog << "Duration: " << formatRoundTrip(duration->seconds) << " s (" << duration->source << ")\n";
  warnOfLongRun(context, parameters.title, *duration, lastEvent);
  Box area;
  // Only what is reached within the duration counts, so a destination cut off by a short
  // --duration does not widen the area.
  for (const ExactPath& path : paths) area.add(path.reached(duration->seconds));
  // Needs both limits, and spans from the origin: stated limits of 100 by 100 with a node reaching
  // x = -10 give x from -10 to 100.
  if (reading.stated.maxX && reading.stated.maxY) area.add(Box{0, 0, *reading.stated.maxX, *reading.stated.maxY, false});
  const Presence& presence = reading.presence;
  const double slack = sampleSlack(settings.refreshInterval);
  const PositionAt at = [&](size_t node, double t) -> std::optional<Position> {
    // A node beyond the end of the presence list counts as present throughout, so an input without
    // presence data needs no entries.
    if (node < presence.size() && !presence[node].at(t, slack)) return std::nullopt;
    return paths[node].at(t);
  };
  return writeSamples(trace, parameters, area, duration->seconds, {at, [&](size_t node, double t) { return paths[node].heightAt(t); }},
                      reading.converterLines);
}

}  // namespace

// One entry per node in node order, empty for a node absent at t. Presence of moving nodes is
// tested with no slack here, unlike in the sampling.
std::vector<std::optional<Position>> positionsAt(const ScenarioReading& reading, double t) {
  std::vector<std::optional<Position>> positions;
  if (reading.tracks) {
    NodeTrack loaded;
    for (size_t k = 0; k < reading.tracks->nodes.size(); ++k) positions.push_back(trackAt(wholeTrack(*reading.tracks, k, loaded), t));
    return positions;
  }
  const std::vector<NodeMovement> nodes = reading.moves.empty() ? walkEvents(reading) : reading.moves;
  for (size_t node = 0; node < nodes.size(); ++node) {
    const bool present = node >= reading.presence.size() || reading.presence[node].at(t, 0);
    // Builds the node's whole path for a single lookup, so each call costs as much as preparing
    // all present nodes again.
    positions.push_back(present ? std::optional<Position>(ExactPath(nodes[node]).at(t)) : std::nullopt);
  }
  return positions;
}

Outcome writeExactTrace(RunContext& context, const ConversionSettings& settings, TraceWriter& trace,
                        const ScenarioReading& reading, double range) {
  // The zeros and false stand for area and duration, which writeSamples fills in once the box is
  // known.
  TraceParameters parameters{reading.title, reading.nodeCount(), settings.refreshInterval, range, 0, 0, false, 0,
                             reading.ids};
  // Types are passed on only when ranges depend on them; otherwise the parameters carry none.
  if (!settings.radio.rangeByType.empty()) parameters.nodeTypes = reading.types();
  parameters.heights = settings.radio.threeD;
  // Tracks take precedence: when they are set, moves and walks are not looked at.
  return reading.tracks ? writeReports(context, settings, trace, reading, parameters)
                        : writeMoves(context, settings, trace, reading, parameters);
}
