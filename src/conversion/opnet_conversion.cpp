// The OPNET converter: export, trajectories leg by leg, trace.
#include "conversion/opnet_conversion.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "conversion/exact_trace.h"
#include "conversion/movement_model.h"
#include "scenario/opnet_reader.h"
#include "trace/trace_writer.h"
#include "core/messages.h"
#include "core/file_names.h"
#include "core/lines.h"
#include "core/run_log.h"
#include "platform/filesystem.h"

namespace {

constexpr int kManyLegs = 10000;

// The first failed check of a leg, as its message; empty when the leg can be walked.
std::optional<std::string> legProblem(const TrajectoryLeg& leg, Position from, int node) {
  if (!std::isfinite(leg.x)) return "ERROR converting x destination from file\n";
  if (!std::isfinite(leg.y)) return "ERROR converting y destination from file\n";
  if (!std::isfinite(leg.duration)) return "ERROR converting event time from file\n";
  const double dx = leg.x - from.x, dy = leg.y - from.y;
  const std::string of = std::to_string(node) + "\n";
  if (!std::isfinite(std::sqrt(dx * dx + dy * dy))) return "ERROR calculating distance to destination for node: " + of;
  if (leg.duration != 0 && !std::isfinite(dx / leg.duration)) return "ERROR calculating speed in x direction for node: " + of;
  if (leg.duration != 0 && !std::isfinite(dy / leg.duration)) return "ERROR calculating speed in y direction for node: " + of;
  return std::nullopt;
}

// Reads one node's legs in order and hands each to walk, which moves from to where the next leg
// starts (each leg is checked from there; the node's start for the first) and says whether to go
// on. False after a failed check
// (logged): a count that cannot be read, a leg that cannot be walked, or a file that holds fewer
// legs than its count says.
bool readLegs(RunContext& context, std::istream& trajectory, const std::string& name, int node, Position from,
              const std::function<bool(const TrajectoryLeg& leg, int index, Position& from)>& walk) {
  const std::optional<int> count = readTrajectoryHeader(trajectory);
  if (!count) {
    logFailure(context, "ERROR reading the coordinate count of " + name + "\n");
    return false;
  }
  const int legs = *count;
  if (legs > kManyLegs) {
    context.runLog << "Curent node changes its destination " << legs
                   << " times.\nThis may cause the program to run slowly\n";
  }
  for (int k = 0; k < legs; ++k) {
    std::string line;
    if (!readLine(trajectory, line)) {
      logFailure(context, "ERROR: " + name + " ends after " + std::to_string(k) + " of its " + std::to_string(legs) +
                              " legs\n");
      return false;
    }
    const TrajectoryLeg leg = parseTrajectoryLeg(line);
    if (const auto problem = legProblem(leg, from, node)) {
      logFailure(context, *problem);
      return false;
    }
    if (!walk(leg, k, from)) break;
  }
  return true;
}

// Walks one node's legs from its start, one step per second, writing its records; the last step,
// or empty after a failed check (logged, see readLegs).
std::optional<int> walkTrajectory(RunContext& context, std::istream& trajectory, const std::string& name, int node,
                                  Position at, TraceWriter& trace) {
  int step = 0;
  const bool read = readLegs(context, trajectory, name, node, at, [&](const TrajectoryLeg& target, int, Position& from) {
    Leg leg = legInSteps(at, target.x, target.y, target.duration);
    do {
      stepAlong(at, leg);
      trace.writeRecord(node, ++step, at.x, at.y);
    } while (!leg.hasArrived() && step < kMaxSteps);
    from = at;
    return step < kMaxSteps;
  });
  if (!read) return std::nullopt;
  if (step == 0) trace.writeRecord(node, ++step, at.x, at.y);  // every node has a block
  return step;
}

// Every node's block: its trajectory walked leg by leg, or its initial position alone when its
// file cannot be opened. The run time (the largest step plus one), or empty after a failed leg.
std::optional<int> writeBlocks(RunContext& context, const std::string& folder, const std::string& stem,
                               const OpnetExport& scenario, TraceWriter& trace) {
  const int nodeCount = static_cast<int>(scenario.starts.size());
  int runTime = 0;
  for (int node = 0; node < nodeCount; ++node) {
    const std::string name = filenames::opnetTrajectoryName(stem, node);
    const std::unique_ptr<std::istream> trajectory = context.files.openForReading(filenames::folderPrefix(folder, '\\') + name);
    const Position start = scenario.starts[static_cast<size_t>(node)];
    std::optional<int> lastStep = 1;
    if (!trajectory) {
      context.runLog << messages::couldNotOpen(name);
      trace.writeRecord(node, 1, start.x, start.y);
    } else {
      lastStep = walkTrajectory(context, *trajectory, name, node, start, trace);
      if (!lastStep) return std::nullopt;
    }
    runTime = std::max(runTime, *lastStep + 1);
    trace.closeBlock(node);
    trace.logProgress(node + 1, "");
  }
  return runTime;
}

// Each node's name in the export; an empty name is its index.
std::vector<std::string> idsOf(const OpnetExport& scenario) {
  std::vector<std::string> ids;
  for (size_t k = 0; k < scenario.names.size(); ++k) ids.push_back(scenario.names[k].empty() ? std::to_string(k) : scenario.names[k]);
  return ids;
}

// Exact timing: one node's legs as events, each leg from the time the one before it ends (a leg of
// no duration jumps); empty after a failed check (logged, see readLegs).
std::optional<NodeMovement> legEvents(RunContext& context, std::istream& trajectory, const std::string& name, int node,
                                      Position start) {
  NodeMovement movement{start, std::nullopt, {}};
  double time = 0;
  const bool read = readLegs(context, trajectory, name, node, start, [&](const TrajectoryLeg& leg, int k, Position& from) {
    const double distance = std::hypot(leg.x - from.x, leg.y - from.y);
    const double speed = leg.duration > 0 ? distance / leg.duration : std::numeric_limits<double>::infinity();
    movement.events.push_back({time, node, {leg.x, leg.y, speed}, k});
    time += std::max(0.0, leg.duration);
    from = {leg.x, leg.y};
    return time <= kMaxSteps;
  });
  if (!read) return std::nullopt;
  return movement;
}

// Exact timing: every node's legs, then the trace sampled from them.
Outcome writeExactOpnetTrace(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files,
                             const OpnetExport& scenario, const std::string& stem, TraceWriter& trace) {
  const int nodeCount = static_cast<int>(scenario.starts.size());
  std::vector<NodeMovement> nodes;
  for (int node = 0; node < nodeCount; ++node) {
    const std::string name = filenames::opnetTrajectoryName(stem, node);
    const std::unique_ptr<std::istream> trajectory =
        context.files.openForReading(filenames::folderPrefix(files.opnetTrajectories(), '\\') + name);
    const Position start = scenario.starts[static_cast<size_t>(node)];
    if (!trajectory) {
      context.runLog << messages::couldNotOpen(name);
      nodes.push_back({start, std::nullopt, {}});
      continue;
    }
    std::optional<NodeMovement> movement = legEvents(context, *trajectory, name, node, start);
    if (!movement) return Outcome::Failed;
    nodes.push_back(std::move(*movement));
  }
  const TraceParameters parameters{files.name, nodeCount, settings.refreshInterval, settings.ranges.metres.front(), 0, 0,
                                   false, 0, idsOf(scenario)};
  StatedBounds stated;
  stated.maxX = settings.area->x;
  stated.maxY = settings.area->y;
  return writeExactTrace(context, settings, trace, parameters, nodes, stated, "");
}


}  // namespace

Outcome convertOpnetScenario(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files) {
  if (!settings.area) {
    logFailure(context, "No area limits given\n");
    return Outcome::Failed;
  }
  const AreaLimits area = *settings.area;
  const std::string exportPath = files.input();
  const std::unique_ptr<std::istream> in = context.files.openForReading(exportPath);
  if (!in) {
    logFailure(context, messages::unableToOpen(exportPath));
    return Outcome::Failed;
  }
  context.clearConsole();
  context.runLog << "Beginning to read Initial setup...\n";
  const OpnetExport scenario = readOpnetExport(*in);
  const int nodeCount = static_cast<int>(scenario.starts.size());
  context.runLog << "Nodes found: " << nodeCount << "\n";

  // The progress lines name the scenario without its extension, as its trajectory folder does.
  TraceWriter trace(context, files.trace(), files.stem);
  const bool exact = settings.timing == Timing::Exact;
  if (!exact && !trace.open({files.name, nodeCount, settings.refreshInterval, settings.ranges.metres.front(),
                   static_cast<double>(area.x), static_cast<double>(area.y), true,
                   settings.duration, idsOf(scenario)})) {
    return Outcome::Failed;
  }
  const std::string folder = files.opnetTrajectories();
  const auto trajectories = context.files.listDirectory(folder, filenames::kOpnetTrajectoryWildcard);
  if (!trajectories || trajectories->empty()) {
    context.runLog << folder << "\\" << filenames::kOpnetTrajectoryWildcard << "\n";
    logFailure(context, messages::kPathNotValid);
    return Outcome::Failed;
  }
  context.runLog << messages::folderLocated(folder);
  const std::string stem = trajectories->front().substr(0, trajectories->front().find('.') + 1);
  context.runLog << "Starting location simulation...\n";
  if (exact) return writeExactOpnetTrace(context, settings, files, scenario, stem, trace);
  const std::optional<int> runTime = writeBlocks(context, folder, stem, scenario, trace);
  if (!runTime) return Outcome::Failed;
  return trace.finish(*runTime, RunTimeText::Whole) ? Outcome::Completed : Outcome::Failed;
}
