// Reading a reported input and sampling its tracks into an exact trace.
#include "conversion/reported_conversion.h"

#include <algorithm>
#include <cmath>

#include "conversion/exact_trace.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "scenario/reported_input.h"
#include "trace/trace_writer.h"

namespace {

// The box of every reported position up to end and of every sampled one, widened to the stated
// area.
Box areaOf(const TrackScenario& scenario, double end) {
  Box box;
  for (const NodeTrack& track : scenario.nodes) {
    for (const TrackPoint& point : track.points) {
      // Reports later than the end are not reached in the trace and must not widen its area.
      if (point.t <= end) box.add(Position{point.x, point.y});
    }
    // The end may fall between two reports, so the position held there is added separately.
    if (const auto at = trackAt(track, end)) box.add(*at);
    // For a node that is always present the first report counts even when it comes after the end,
    // where the loop above leaves it out.
    if (track.presence.isAlways() && !track.points.empty()) box.add(Position{track.points.front().x, track.points.front().y});
  }
  // The stated area is added to the box, so it can widen it but not cut off a position outside it.
  if (scenario.area) box.add(Box{scenario.area->minX, scenario.area->minY, scenario.area->maxX, scenario.area->maxY, false});
  return box;
}

}  // namespace

Outcome convertReportedScenario(RunContext& context, const ConversionSettings& settings,
                                const filenames::ScenarioFiles& files, ScenarioKind kind) {
  if (settings.timing != Timing::Exact) {
    logFailure(context, platform::toNativePath(files.input()) +
                            ": reported positions are converted in exact timing only (not with --timing design)\n");
    return Outcome::Failed;
  }
  context.runLog << "Beginning to read " << files.name << "...\n";
  std::string message;
  std::optional<TrackScenario> scenario = readReportedInput(context.files, files.input(), kind, settings.reading, message);
  if (!scenario) {
    logFailure(context, message + "\n");
    return Outcome::Failed;
  }
  logReading(context, files.name, *scenario);
  // Taken before any shift, because the log line and the hint both quote the input's own time.
  const double first = firstTime(*scenario);
  if (settings.reading.timeFromFirst) {
    // The shift has to come before the duration is chosen, which may fall back on lastTime.
    shiftTimes(*scenario, first);
    context.runLog << "Times counted from the first report, at " << timeText(first) << " s of the input\n";
  }
  const int nodeCount = static_cast<int>(scenario->nodes.size());
  context.runLog << "Nodes found: " << nodeCount << "\n";
  // A setting of 0 means that no duration was given. With 300 s stated and a last report at 250 s,
  // the result is then 300, and source, which tests the same conditions in the same order, says
  // "stated".
  const double duration = settings.duration > 0 ? settings.duration : scenario->duration.value_or(scenario->lastTime);
  const char* source = settings.duration > 0 ? "--duration" : scenario->duration ? "stated" : "the last report";
  const std::string hint = !settings.reading.timeFromFirst && first > 0
                               ? "; its reports start at " + timeText(first) +
                                     " s (a clock's time?): --time-origin first counts from the first report"
                               : "";
  // Checked before the trace writer is created, so a duration with too many samples ends the run
  // before any output is begun.
  if (!withinSampleLimit(context, files.name, duration, settings.refreshInterval, hint)) return Outcome::Failed;
  context.runLog << "Duration: " << formatRoundTrip(duration) << " s (" << source << ")\n";

  TraceParameters parameters;
  parameters.title = files.name;
  parameters.nodeCount = nodeCount;
  parameters.refreshInterval = settings.refreshInterval;
  parameters.transmissionRange = settings.ranges.metres.front();
  for (const NodeTrack& track : scenario->nodes) parameters.nodeIds.push_back(track.id);
  TraceWriter trace(context, files.trace(), files.name);
  // The callback's node is an index into scenario->nodes, the order in which nodeIds was filled;
  // the two must stay in step, or positions would appear under another node's id.
  return writeSamples(trace, parameters, areaOf(*scenario, duration), duration,
                      [&](size_t node, double t) { return trackAt(scenario->nodes[node], t, sampleSlack(settings.refreshInterval)); },
                      "");
}
