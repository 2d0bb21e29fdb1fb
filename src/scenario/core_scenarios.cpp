// The two CORE scenario forms, read into the one value every reader hands over.
#include "scenario/core_scenarios.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/conversions.h"
#include "core/messages.h"
#include "core/run_log.h"
#include "scenario/core_xml_reader.h"
#include "scenario/imn_reader.h"
#include "scenario/ns2_reader.h"

namespace {

// What the trajectory says of the whole scenario, from its summary line or from its content.
struct TrajectorySummary {
  // A count from the summary line is only what that line states; it can differ from the number of
  // nodes the script names.
  int nodeCount = 0;
  double runTime = 0;
  double areaX = 0;
  double areaY = 0;
};

// "# nodes: 4, max time: 27.000000, max x: 600.00, max y: 600.00": the count after the second
// blank, then the numbers after each of the next three colons.
TrajectorySummary parseSummary(const std::string& line) {
  TrajectorySummary summary;
  // In "# nodes: 4, max time: ..." the second blank is at index 8, so the text from index 9, "4,
  // max time: ...", goes to convertToInt.
  const size_t second = line.find(' ', line.find(' ') + 1);
  summary.nodeCount = convertToInt(line.substr(second + 1));
  // The order must be that of the line, since the values are told apart only by their place and
  // not by their labels.
  double* values[] = {&summary.runTime, &summary.areaX, &summary.areaY};
  // Starting at the comma after the count puts the search past the colon of "nodes:".
  size_t position = line.find(',', second);
  for (double* value : values) {
    position = position == std::string::npos ? position : line.find(':', position);
    // A missing comma or colon throws the same type as an unreadable number, so summaryOf handles
    // both in one catch.
    if (position == std::string::npos) throw BadConversion("convertToDouble(\"\")", "");
    *value = convertToDouble(line.substr(++position));
  }
  return summary;
}

TrajectorySummary deriveSummary(const Ns2Scenario& scenario) {
  TrajectorySummary summary;
  // The area grows from 0 to the largest coordinate of any start or target, so negative
  // coordinates do not widen it.
  summary.nodeCount = static_cast<int>(scenario.starts.size());
  for (const Position& start : scenario.starts) {
    summary.areaX = std::max(summary.areaX, start.x);
    summary.areaY = std::max(summary.areaY, start.y);
  }
  for (const MovementEvent& event : scenario.events) {
    // An event at 6.2 gives a run time of 7. The time counted is that of the event itself, not of
    // the arrival it leads to.
    summary.runTime = std::max(summary.runTime, std::ceil(event.time));
    summary.areaX = std::max(summary.areaX, event.target.x);
    summary.areaY = std::max(summary.areaY, event.target.y);
  }
  return summary;
}

// A speed at which any leg ends within one step: the step stops at the target. In exact timing
// an infinite one: the node is at its destination at the event's time.
constexpr double kAtOnce = 1e12;

// The devices as nodes, moved by the script's events of the nodes of the same numbers.
Ns2Scenario deviceMovements(const std::vector<CoreDevice>& devices, const Ns2Scenario& script, bool followsSimulator) {
  Ns2Scenario scenario;
  scenario.notes = script.notes;
  scenario.stated = script.stated;
  // Maps a node's index in the script to its index among the devices; -1 marks a script node that
  // is no device. With script numbers 5, 2 and devices 2, 5 it becomes 1, 0, so an event of script
  // node 0 moves device 1.
  std::vector<int> deviceOf(script.nodeNumbers.size(), -1);
  for (size_t d = 0; d < devices.size(); ++d) {
    scenario.nodeNumbers.push_back(devices[d].id);
    // The position in the XML holds only when the script sets no start for this number.
    Position start = devices[d].position;
    for (size_t k = 0; k < script.nodeNumbers.size(); ++k) {
      if (script.nodeNumbers[k] != devices[d].id) continue;
      deviceOf[k] = static_cast<int>(d);
      if (k < script.starts.size()) start = script.starts[k];
    }
    // One start, height and number is added per device, also for a device the script never names,
    // so the three lists share one index.
    scenario.starts.push_back(start);
    scenario.heights.push_back(0);
  }
  for (MovementEvent event : script.events) {
    const int device = event.node >= 0 && static_cast<size_t>(event.node) < deviceOf.size() ? deviceOf[event.node] : -1;
    if (device < 0) {
      // The note carries the node's number from the script, not its index, and is logged later by
      // readCoreXmlReading.
      scenario.notes.push_back("Node " + std::to_string(script.nodeNumbers[event.node]) + " is not a device: its movement is skipped\n");
      continue;
    }
    // From here on the event counts in devices, as the starts of the new scenario do.
    event.node = device;
    // Speed 0 means a jump only for a setdest; the other kinds of event keep their speed as it is.
    if (event.target.speed == 0 && event.kind == EventKind::Setdest) {
      event.target.speed = followsSimulator ? std::numeric_limits<double>::infinity() : kAtOnce;
    }
    scenario.events.push_back(event);
  }
  return scenario;
}

// The reading of a script's nodes, as the CORE converter has always made it.
ScenarioReading readingOf(RunContext& context, const filenames::ScenarioFiles& files, const Ns2Scenario& scenario,
                          const TrajectorySummary& summary, const std::string& scriptPath, const ReadingOptions& options) {
  ScenarioReading reading;
  reading.movesHaveHeights = scenario.threeD;
  // Uses the summary's count, the same one as the ids below, so that moves and ids agree in
  // length.
  reading.moves = nodeMovements(scenario, summary.nodeCount);
  for (int k = 0; k < summary.nodeCount; ++k) {
    const size_t at = static_cast<size_t>(k);
    // Falls back to the index when the summary counts more nodes than the script numbers, so each
    // node still has an id.
    reading.ids.push_back(at < scenario.nodeNumbers.size() ? std::to_string(scenario.nodeNumbers[at]) : std::to_string(k));
  }
  reading.design.rules = MovementRules{summary.runTime, false, false};
  reading.design.areaX = summary.areaX;
  reading.design.areaY = summary.areaY;
  reading.design.clearsConsole = true;
  reading.design.preamble = files.name + "\nRunning location simulation...\n0/" + std::to_string(summary.nodeCount) + "\n";
  reading.label = files.name;
  // The bounds the script states are passed on only in this mode, together with the path they come
  // from.
  if (options.followsSimulator) {
    reading.stated = StatedBounds{scenario.stated.duration, platform::toNativePath(scriptPath), scenario.stated.maxX,
                                  scenario.stated.maxY};
  }
  context.runLog << "Generating output file...\n";
  return reading;
}

// The trajectory's summary; empty when a flag run finds its summary line unreadable (a command file
// stops on the thrown conversion).
std::optional<TrajectorySummary> summaryOf(const Ns2Scenario& scenario, bool namesFaults) {
  // Without a summary line nothing can fail to convert, so an empty result means that
  // scenario.summary is set.
  if (!scenario.summary) return deriveSummary(scenario);
  try {
    return parseSummary(*scenario.summary);
  } catch (const BadConversion&) {
    if (!namesFaults) throw;
    return std::nullopt;
  }
}

}  // namespace

// Tries the path as written, then its last part beside the scenario, then a single file there
// ending in that name. For "study/moves.xml" naming "/nowhere/core/tutorial/moves.txt" the second
// try is "study/moves.txt".
std::string coreMovementPath(platform::FileSystem& files, const std::string& scenarioPath, const std::string& named) {
  if (files.pathExists(named) && !files.isDirectory(named)) return named;
  const std::string name = filenames::baseName(named);
  const size_t cut = scenarioPath.find_last_of("/\\");
  // Keeps the separator at the end, so a name can be appended directly; a scenario path without a
  // folder gives an empty one.
  const std::string folder = cut == std::string::npos ? "" : scenarioPath.substr(0, cut + 1);
  if (files.pathExists(folder + name)) return folder + name;
  // A copied scenario often has its script renamed with a prefix ("tutorial3-movements1.txt").
  const auto candidates = files.listDirectory(folder.empty() ? "." : folder, "*" + name);
  // With no match or several, no guess is made: the plain name comes back, and the caller's
  // failure to open it puts that path in the log.
  return candidates && candidates->size() == 1 ? folder + candidates->front() : folder + name;
}

// Reads the setup first and the trajectory second, and builds the reading only once their node
// counts agree. A BadConversion from the summary line passes through to the caller when
// options.namesFaults is off.
std::optional<ScenarioReading> readCoreReading(RunContext& context, const filenames::ScenarioFiles& files,
                                               const ReadingOptions& options) {
  const std::string setupPath = files.input();
  const std::unique_ptr<std::istream> setup = context.files.openForReading(setupPath);
  if (!setup) {
    logFileFailure(context, messages::unableToOpen(setupPath));
    return std::nullopt;
  }
  context.runLog << "Beginning to read files...\n";
  const std::vector<ImnObject> objects = readImnSetup(*setup);
  const int setupNodes = countCoreNodes(objects);
  const std::string trajectoryPath = files.coreTrajectory();
  const std::unique_ptr<std::istream> trajectory = context.files.openForReading(trajectoryPath);
  if (!trajectory) {
    logFileFailure(context, messages::unableToOpen(trajectoryPath));
    return std::nullopt;
  }
  const Ns2Scenario scenario = readNs2Scenario(*trajectory, options.followsSimulator);
  std::optional<TrajectorySummary> read = summaryOf(scenario, options.namesFaults);
  // Tested before the counts are compared, so an unreadable summary is reported as such and not as
  // a mismatch.
  if (!read) {
    logFailure(context, platform::toNativePath(trajectoryPath) + ": the summary line \"" + *scenario.summary +
                            "\" is not \"# nodes: N, max time: T, max x: X, max y: Y\"\n");
    return std::nullopt;
  }
  const TrajectorySummary summary = *read;
  if (summary.nodeCount != setupNodes) {
    context.clearConsole();
    const std::string which = options.namesFaults ? platform::toNativePath(trajectoryPath) + ": " : "";
    logFailure(context, which + "Trajectory file does not match setup file\nSetup: " + std::to_string(setupNodes) +
                            " Trajectory: " + std::to_string(summary.nodeCount) + "\n");
    return std::nullopt;
  }
  // Logged only after the checks, so a scenario that is turned down leaves no notes.
  for (const std::string& note : scenario.notes) context.runLog << note;
  ScenarioReading reading = readingOf(context, files, scenario, summary, trajectoryPath, options);
  reading.range = wlanRange(objects);
  return reading;
}

// Needs the XML first, since it names the movement file; the devices then take the place of the
// script's own nodes.
std::optional<ScenarioReading> readCoreXmlReading(RunContext& context, const filenames::ScenarioFiles& files,
                                                  const ReadingOptions& options) {
  const std::optional<std::string> text = platform::readWholeFile(context.files, files.input());
  if (!text) {
    logFileFailure(context, messages::unableToOpen(files.input()));
    return std::nullopt;
  }
  context.runLog << "Beginning to read files...\n";
  std::string problem;
  const std::optional<CoreXmlScenario> xml = readCoreXml(*text, problem);
  if (!xml || xml->devices.empty() || !xml->movementFile) {
    // The order matters: xml may be looked into only once it is known to hold a value, and the
    // first reason found is the one reported.
    const std::string why = !xml ? problem : xml->devices.empty() ? "no devices" : "no ns2script movement file";
    logFailure(context, "Not a CORE scenario that can be converted: " + files.input() + " (" + why + ")\n");
    return std::nullopt;
  }
  const std::string movementPath = coreMovementPath(context.files, files.input(), *xml->movementFile);
  const std::unique_ptr<std::istream> movement = context.files.openForReading(movementPath);
  if (!movement) {
    logFileFailure(context, messages::unableToOpen(movementPath));
    return std::nullopt;
  }
  const Ns2Scenario scenario =
      deviceMovements(xml->devices, readNs2Scenario(*movement, options.followsSimulator), options.followsSimulator);
  for (const std::string& note : scenario.notes) context.runLog << note;
  // The summary is derived even if the script has a summary line, because the count must be that
  // of the devices. Devices at x 100 and 0 with a setdest to x 300 give an area 300 wide.
  ScenarioReading reading = readingOf(context, files, scenario, deriveSummary(scenario), movementPath, options);
  reading.range = xml->range;
  return reading;
}
