// Sampling each node's exact path into the trace.
#include "conversion/exact_trace.h"

#include <algorithm>
#include <cmath>

#include "core/conversions.h"
#include "core/lines.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/interrupt.h"

namespace {

struct Duration {
  double seconds = 0;
  std::string source;      // for the run log
  bool fromArrival = false;
};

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
  if (!duration.fromArrival || duration.seconds <= 1.1 * lastEvent) return;
  context.console << name << ": runs to the last arrival at " << formatNumber(duration.seconds) << " s, "
                  << formatNumber(duration.seconds - lastEvent)
                  << " s after its last event; give --duration for the simulation's length\n";
}

}  // namespace

std::optional<double> statedDuration(const StatedBounds& stated, std::string& problem) {
  const std::optional<double> seconds = stated.duration ? wholeNumber(*stated.duration) : std::nullopt;
  if (seconds && *seconds > 0) return seconds;
  problem = stated.durationFile + ": the stated duration \"" + stated.duration.value_or("") + "\" is not a positive number\n";
  return std::nullopt;
}

StatedBounds readSimulationParameters(std::istream& in, const std::string& path) {
  StatedBounds stated;
  std::string line;
  while (readLine(in, line)) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.size() < 3 || words[0] != "set") continue;
    if (words[1] == "val(duration)") {
      stated.duration = std::string(words[2]);
      stated.durationFile = path;
    }
    if (words[1] == "val(x)") stated.maxX = wholeNumber(words[2]);
    if (words[1] == "val(y)") stated.maxY = wholeNumber(words[2]);
  }
  return stated;
}

Outcome writeExactTrace(RunContext& context, const ConversionSettings& settings, TraceWriter& trace,
                        TraceParameters parameters, const std::vector<NodeMovement>& nodes, const StatedBounds& stated,
                        const std::string& converterLines, const Presence& presence) {
  std::vector<ExactPath> paths;
  double lastArrival = 0, lastEvent = 0;
  for (const NodeMovement& node : nodes) {
    const ExactPath& path = paths.emplace_back(node);
    lastArrival = std::max(lastArrival, path.lastArrival());
    lastEvent = std::max(lastEvent, path.lastEvent());
  }
  const std::optional<Duration> duration = chooseDuration(context, settings, stated, lastArrival);
  if (!duration) return Outcome::Failed;
  if (!withinSampleLimit(context, parameters.title, duration->seconds, settings.refreshInterval)) return Outcome::Failed;
  context.runLog << "Duration: " << formatRoundTrip(duration->seconds) << " s (" << duration->source << ")\n";
  warnOfLongRun(context, parameters.title, *duration, lastEvent);

  Box area;
  for (const ExactPath& path : paths) area.add(path.reached(duration->seconds));
  if (stated.maxX && stated.maxY) area.add(Box{0, 0, *stated.maxX, *stated.maxY, false});
  const PositionAt at = [&](size_t node, double t) -> std::optional<Position> {
    if (node < presence.size() && !presence[node].at(t, sampleSlack(settings.refreshInterval))) return std::nullopt;
    return paths[node].at(t);
  };
  return writeSamples(trace, parameters, area, duration->seconds, at, converterLines);
}

bool withinSampleLimit(RunContext& context, const std::string& title, double duration, double interval,
                       const std::string& hint) {
  if (duration >= 0 && duration / interval <= kMostSamples) return true;
  logFailure(context, title + ": " + formatRoundTrip(duration) + " s in steps of " + formatRoundTrip(interval) +
                          " s is more than a million samples" + hint + "\n");
  return false;
}

Outcome writeSamples(TraceWriter& trace, TraceParameters parameters, const Box& area, double duration,
                     const PositionAt& at, const std::string& converterLines) {
  parameters.exact = true;
  parameters.minX = area.minX;
  parameters.minY = area.minY;
  parameters.areaX = area.maxX - area.minX;
  parameters.areaY = area.maxY - area.minY;
  parameters.wholeArea = false;
  parameters.duration = 0;
  if (!trace.open(parameters)) return Outcome::Failed;
  const double interval = parameters.refreshInterval;
  const int last = lastSampleIndex(duration, interval);
  for (size_t node = 0; node < static_cast<size_t>(parameters.nodeCount); ++node) {
    platform::stopIfInterrupted();
    for (int k = 0; k <= last; ++k) {
      const double t = k * interval;
      if (const std::optional<Position> p = at(node, t)) {
        trace.writeSample(static_cast<int>(node), t, p->x, p->y);
      } else {
        trace.writeAbsence(static_cast<int>(node), t);
      }
    }
    trace.closeBlock(static_cast<int>(node));
    trace.logProgress(static_cast<int>(node) + 1, converterLines);
  }
  return trace.finishExact(duration) ? Outcome::Completed : Outcome::Failed;
}
