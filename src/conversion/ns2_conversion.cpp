// The ns-2 converter: script, movement model, trace.
#include "conversion/ns2_conversion.h"

#include <algorithm>

#include "conversion/exact_trace.h"
#include "conversion/movement_model.h"
#include "scenario/activity_reader.h"
#include "scenario/ns2_reader.h"
#include "conversion/simulated_blocks.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/filesystem.h"

namespace {

// Threshold below which a first leg's speed is reported.
constexpr double kSlowSpeed = 0.0001;

// Gathers the notes into one string, which both timings hand on to the code that writes the trace.
// A node without a first target is passed over, while a first target of speed 0 is reported. The
// number printed is the node's index, not its number in the script.
std::string slowSpeedLines(const std::vector<NodeMovement>& nodes) {
  std::string lines;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i].firstTarget || nodes[i].firstTarget->speed >= kSlowSpeed) continue;
    lines += "Node " + std::to_string(i) + " has very slow event speed (" +
             formatNumber(nodes[i].firstTarget->speed) + ")\n";
  }
  return lines;
}

void logScenario(RunContext& context, const std::string& name, const Ns2Scenario& scenario) {
  context.runLog << "Nodes found: " << scenario.starts.size() << "\n";
  context.runLog << "\nBeginning to read simulation from " << name << "...\n";
  for (size_t i = 0; i < scenario.starts.size(); ++i) {
    context.runLog << "\nNode " << i << " x: " << formatNumber(scenario.starts[i].x)
                   << " y: " << formatNumber(scenario.starts[i].y) << " z: 0\n";
  }
  // Notes are written as they stand, with no line end added.
  for (const std::string& note : scenario.notes) context.runLog << note;
}

std::string countOf(int count, const char* one, const char* many) { return std::to_string(count) + " " + (count == 1 ? one : many); }

// A flag run's word on the script: its cut or its missing nodes fail it; lines not understood are
// counted. False when the conversion stops here.
bool checkReading(RunContext& context, const std::string& path, const Ns2Scenario& scenario) {
  // The three failures are tested in turn and only the first that holds is logged: a cut line,
  // then a missing Y_, then a script without nodes. The remarks after them go to the log and the
  // console but do not stop the conversion.
  const ScriptReading& reading = scenario.reading;
  if (reading.cutAt > 0) {
    logFailure(context, path + ": cut short: line " + std::to_string(reading.cutAt) + " \"" + reading.firstText +
                            "\" has no line end\n");
    return false;
  }
  if (!reading.withoutY.empty()) {
    logFailure(context, path + ": node " + std::to_string(reading.withoutY.front()) + " has X_ but no Y_ (cut short?)\n");
    return false;
  }
  if (scenario.starts.empty()) {
    logFailure(context, path + ": no node found (no \"$node_(k) set X_\" line)\n");
    return false;
  }
  const auto say = [&](const std::string& note) {
    context.runLog << path << ": " << note << "\n";
    context.console << path << ": " << note << "\n";
  };
  if (reading.notUnderstood > 0) {
    // firstText also serves the message about a cut line, but that case has returned by now, so
    // here it belongs to firstNotUnderstood.
    say(countOf(reading.notUnderstood, "line", "lines") + " not understood, first line " +
        std::to_string(reading.firstNotUnderstood) + ": \"" + reading.firstText + "\"");
  }
  if (reading.skipped > 0) {
    say(countOf(reading.skipped, "movement line", "movement lines") + " skipped, first line " +
        std::to_string(reading.firstSkipped) + " (each is named in the run log)");
  }
  if (reading.extraSetdestWords > 0) {
    say(countOf(reading.extraSetdestWords, "setdest has", "setdests have") +
        " a fourth word after the speed (BonnMotion's status), ignored");
  }
  if (reading.otherAgentCommands > 0) {
    say(countOf(reading.otherAgentCommands, "agent command", "agent commands") +
        " other than activate and deactivate, ignored");
  }
  return true;
}

// What the script's header and its companion "<name>.ns_params" (which a mobility generator writes
// beside it) state; the companion's word stands.
StatedBounds statedBounds(RunContext& context, const filenames::ScenarioFiles& files, const Ns2Scenario& scenario) {
  // The script itself is named as the source of the duration until the companion states one;
  // duration and durationFile have to change together, or a message would name the wrong file.
  StatedBounds stated{scenario.stated.duration, platform::toNativePath(files.input()), scenario.stated.maxX,
                      scenario.stated.maxY};
  // A script "a/run.tcl" leads to "a/run.ns_params"; if no extension can be removed, the suffix is
  // added to the whole path.
  const std::optional<std::string> stem = filenames::withoutExtension(files.input(), filenames::extensionOf(files.name));
  const std::string companion = stem.value_or(files.input()) + ".ns_params";
  const std::unique_ptr<std::istream> in = context.files.openForReading(companion);
  if (!in) return stated;
  const StatedBounds parameters = readSimulationParameters(*in, platform::toNativePath(companion));
  if (parameters.duration) {
    stated.duration = parameters.duration;
    stated.durationFile = parameters.durationFile;
  }
  // The area is taken over only as a pair. A companion that states just maxX leaves both of the
  // script's values in place, so the two sources are not mixed.
  if (parameters.maxX && parameters.maxY) {
    stated.maxX = parameters.maxX;
    stated.maxY = parameters.maxY;
  }
  context.runLog << "Read " << companion << "\n";
  return stated;
}

// SUMO's activity file beside an ns-2 export gives its nodes their presence: "<name>.activity.txt"
// or "<name>.activity.tcl".
Presence activityOf(RunContext& context, const filenames::ScenarioFiles& files, const Ns2Scenario& scenario) {
  const std::string stem = filenames::withoutExtension(files.input(), filenames::extensionOf(files.name)).value_or(files.input());
  // The first file that opens decides, ".txt" before ".tcl", and the agents' commands are then not
  // consulted.
  for (const char* suffix : {".activity.txt", ".activity.tcl"}) {
    const std::unique_ptr<std::istream> in = context.files.openForReading(stem + suffix);
    if (!in) continue;
    const std::map<long long, NodePresence> spans = readActivity(*in);
    // Every node starts as always present, so one that the activity file does not name stays in
    // the trace throughout.
    Presence presence(scenario.nodeNumbers.size(), NodePresence::always());
    for (size_t k = 0; k < scenario.nodeNumbers.size(); ++k) {
      // The lookup goes by the script's node number, while presence is indexed by position: with
      // nodes 3 and 7, the span of node 7 lands in presence[1].
      const auto found = spans.find(scenario.nodeNumbers[k]);
      if (found != spans.end()) presence[k] = found->second;
    }
    context.runLog << "Presence from " << stem << suffix << ": " << spans.size() << " nodes\n";
    return presence;
  }
  Presence presence(scenario.nodeNumbers.size(), NodePresence::always());
  // switches may be empty, which leaves every node present, but must not hold more entries than
  // nodeNumbers, since k indexes presence too.
  for (size_t k = 0; k < scenario.switches.size(); ++k) presence[k] = NodePresence::fromSwitches(scenario.switches[k]);
  if (!scenario.switches.empty()) context.runLog << "Presence from the agents' activate and deactivate commands\n";
  return presence;
}

}  // namespace

// Reading and logging are common to both timings, then the paths part: exact timing hands the
// movements to writeExactTrace, and the other opens the trace here, walks the nodes in one-second
// steps and closes it with the run time.
Outcome convertNs2Scenario(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files) {
  const std::unique_ptr<std::istream> script = context.files.openForReading(files.input());
  if (!script) {
    logFailure(context, "\n\nUnable to open file: " + files.input() + "\n\n");
    return Outcome::Failed;
  }
  const Ns2Scenario scenario = readNs2Scenario(*script, settings.timing);
  logScenario(context, files.name, scenario);
  // Without namesInputFaults the findings are not looked at, and even a script without nodes goes
  // on to the trace.
  if (settings.namesInputFaults && !checkReading(context, platform::toNativePath(files.input()), scenario)) {
    return Outcome::Failed;
  }
  const int nodeCount = static_cast<int>(scenario.starts.size());
  const std::vector<NodeMovement> nodes = nodeMovements(scenario, nodeCount);

  // These maxima serve only the one-second path. They start at 0, so a target with negative
  // coordinates does not change the area.
  double lastEventTime = 0, areaX = 0, areaY = 0;
  for (const MovementEvent& event : scenario.events) {
    lastEventTime = std::max(lastEventTime, event.time);
    areaX = std::max(areaX, event.target.x);
    areaY = std::max(areaY, event.target.y);
  }
  context.runLog << "Generating output file...\n";
  TraceWriter trace(context, files.trace(), files.name);
  std::vector<std::string> ids;
  // Nodes are handled by index from here on; the ids carry the script's own numbers into the
  // trace.
  for (const long long number : scenario.nodeNumbers) ids.push_back(std::to_string(number));
  if (settings.timing == Timing::Exact) {
    const Presence presence = activityOf(context, files, scenario);
    // Area and duration are left at 0 because writeExactTrace decides both, from the movements and
    // the stated bounds.
    const TraceParameters parameters{files.name, nodeCount, settings.refreshInterval, settings.ranges.metres.front(), 0, 0,
                                     false, 0, ids};
    return writeExactTrace(context, settings, trace, parameters, nodes, statedBounds(context, files, scenario),
                           slowSpeedLines(nodes), presence);
  }
  // The header needs the area before any block is written, which is why the events are scanned
  // first.
  if (!trace.open({files.name, nodeCount, settings.refreshInterval, settings.ranges.metres.front(), areaX, areaY, false,
                   settings.duration, ids})) {
    return Outcome::Failed;
  }
  context.runLog << "Starting location simulation...\n";
  // lastEventTime becomes the endTime of the rules, so a node that arrives early is still recorded
  // until one second past the last event of the whole scenario.
  const int runTime = writeSimulatedBlocks(context, trace, nodes, MovementRules{lastEventTime, true, true}, slowSpeedLines(nodes));
  // The run time is known only once the blocks are written, and a trace that cannot be finished
  // counts as failed.
  return trace.finish(runTime, RunTimeText::SixDecimals) ? Outcome::Completed : Outcome::Failed;
}
