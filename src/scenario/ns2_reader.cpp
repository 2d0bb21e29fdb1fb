// The ns-2 script grammar, one line at a time.
#include "scenario/ns2_reader.h"

#include <algorithm>
#include <climits>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "core/conversions.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "core/lines.h"
#include "platform/filesystem.h"
#include "platform/interrupt.h"
#include "scenario/activity_reader.h"

namespace {

// The k of "$node_(k)", read whole.
std::optional<long long> nodeNumber(std::string_view word) {
  constexpr std::string_view kPrefix = "$node_(";
  if (word.substr(0, kPrefix.size()) != kPrefix || word.size() < kPrefix.size() + 2 || word.back() != ')') {
    return std::nullopt;
  }
  const std::string_view digits = word.substr(kPrefix.size(), word.size() - kPrefix.size() - 1);
  long long value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
  return value;
}

// A coordinate a scenario can mean: within a million kilometres of the origin.
constexpr double kFarthestPlace = 1e9;
bool isPlace(double coordinate) { return coordinate >= -kFarthestPlace && coordinate <= kFarthestPlace; }

struct RawEvent {
  long long node;
  MovementEvent event;
  std::optional<double> fourth = std::nullopt;  // a setdest's fourth number
  int line = 0;
};

struct RawSwitch {
  long long node;
  PresenceSwitch change;
};

struct InitialPosition {
  bool hasX = false;
  bool hasY = false;
  Position position;
};

// What the lines say before node numbers are turned into indices.
struct RawScenario {
  std::map<long long, InitialPosition> starts;
  std::vector<RawEvent> events;
  std::set<long long> timedPositionNodes;
  std::vector<std::pair<int, std::string>> notes;  // with their lines, each once in line order
  bool threeD = false;  // an untimed Z_ line was read
  std::map<long long, double> heights;  // the untimed Z_ of each node number
  std::optional<std::string> summary;
  StatedScenario stated;
  bool exact = false;  // timed positions are events, and events make nodes
  std::map<std::string, long long> agents;  // "set RoutingAgent [$node_(k) agent 255]": name -> k
  std::vector<RawSwitch> switches;
  ScriptReading reading;  // what the lines noticed besides commands

  void skip(int lineNumber, const char* what) {
    notes.emplace_back(lineNumber, "Line " + std::to_string(lineNumber) + ": " + what + " skipped\n");
    if (reading.skipped++ == 0) reading.firstSkipped = lineNumber;
  }
};

// A timed "set X_" or "set Y_" as an event; a malformed one is skipped with a note.
bool readTimedPosition(const std::vector<std::string_view>& time, const std::vector<std::string_view>& command,
                       long long node, int lineNumber, RawScenario& raw) {
  const double at = time.size() == 3 ? wholeNumber(time[2]).value_or(-1) : -1;
  const double value = command.size() >= 4 ? wholeNumber(command[3]).value_or(NAN) : NAN;
  if (at < 0 || at > kMaxSteps || !isPlace(value)) {
    raw.skip(lineNumber, "position");
    return true;
  }
  const EventKind kind = command[2] == "X_" ? EventKind::PlaceX : EventKind::PlaceY;
  const int order = static_cast<int>(raw.events.size());
  raw.events.push_back({node, MovementEvent{at, 0, LegTarget{value, value, 0}, order, kind}});
  return true;
}

// A timed command to the agent of node: activate and deactivate switch the node on and off (in
// exact timing; design timing has no absence); others are counted.
bool readAgentCommand(const std::vector<std::string_view>& time, const std::vector<std::string_view>& command, long long node,
                      RawScenario& raw) {
  const bool on = command[1] == "activate";
  if (!on && command[1] != "deactivate") {
    ++raw.reading.otherAgentCommands;
    return true;
  }
  const std::optional<double> at = time.size() == 3 ? wholeNumber(time[2]) : std::nullopt;
  if (!at || *at < 0 || *at > kMaxSteps) return false;
  if (raw.exact) raw.switches.push_back({node, {*at, on}});
  return true;
}

// "set NAME [$node_(k) agent N]" binds NAME to node k's agent; false for another line.
bool readAgentBinding(const std::vector<std::string_view>& fields, RawScenario& raw) {
  if (fields.size() < 4 || fields[0] != "set" || fields[3] != "agent" || fields[2].substr(0, 1) != "[") return false;
  const std::optional<long long> node = nodeNumber(fields[2].substr(1));
  if (!node) return false;
  raw.agents[std::string(fields[1])] = *node;
  return true;
}

// Reads a timed command; false when the line is none the tool knows (a "$god_" command is known).
bool readTimedLine(std::string_view line, int lineNumber, RawScenario& raw) {
  const size_t open = line.find('"');
  const size_t close = line.rfind('"');
  if (open == std::string_view::npos || close == open) return false;
  const std::vector<std::string_view> time = splitWords(line.substr(0, open));
  const std::vector<std::string_view> command = splitWords(line.substr(open + 1, close - open - 1));
  if (!command.empty() && command[0] == "$god_") return true;
  if (command.size() < 2) return false;
  if (command[0].size() > 1 && command[0][0] == '$') {
    const auto agent = raw.agents.find(std::string(command[0].substr(1)));
    if (agent != raw.agents.end()) return readAgentCommand(time, command, agent->second, raw);
  }
  const std::optional<long long> node = nodeNumber(command[0]);
  if (!node) return false;
  if (command[1] == "set" && command.size() >= 3 && command[2] == "Z_") return true;
  if (command[1] == "set" && command.size() >= 3 && (command[2] == "X_" || command[2] == "Y_")) {
    if (raw.exact) return readTimedPosition(time, command, *node, lineNumber, raw);
    if (raw.timedPositionNodes.insert(*node).second) {
      raw.notes.emplace_back(lineNumber, "Timed position of node " + std::to_string(*node) + " skipped\n");
    }
    return true;
  }
  if (command[1] != "setdest") return false;
  std::optional<double> at;
  if (time.size() == 3) at = wholeNumber(time[2]);
  std::optional<double> x, y, speed, fourth;
  if (command.size() == 5 || command.size() == 6) {
    x = wholeNumber(command[2]), y = wholeNumber(command[3]), speed = wholeNumber(command[4]);
  }
  if (command.size() == 6) {
    fourth = wholeNumber(command[5]);
    if (!fourth) x.reset();
  }
  // A negative time never falls due, a negative speed has no meaning, and a time past the last
  // step or a place beyond the area a scenario can mean would only pad the trace: none moves a
  // node.
  // (A fourth number's speed is checked once the script is known to be 3-D or not.)
  if (!at || !x || !y || !speed || *at < 0 || (!fourth && *speed < 0) || *at > kMaxSteps || !isPlace(*x) || !isPlace(*y)) {
    raw.skip(lineNumber, "setdest");
    return true;
  }
  const int order = static_cast<int>(raw.events.size());
  raw.events.push_back({*node, MovementEvent{*at, 0, LegTarget{*x, *y, *speed}, order}, fourth, lineNumber});
  return true;
}

// Reads an initial position; false when the line is none the tool knows (Z_ is known).
bool readPositionLine(const std::vector<std::string_view>& fields, int lineNumber, RawScenario& raw) {
  const std::optional<long long> node = nodeNumber(fields[0]);
  if (!node || fields.size() < 3 || fields[1] != "set") return false;
  if (fields[2] != "X_" && fields[2] != "Y_" && fields[2] != "Z_") return false;
  const std::optional<double> parsed = fields.size() >= 4 ? wholeNumber(fields[3]) : std::nullopt;
  if (fields[2] == "Z_") {  // a height that is no place is no height: the script stays as it was
    if (parsed && isPlace(*parsed)) {
      raw.heights[*node] = *parsed;
      raw.threeD = true;
    }
    return true;
  }
  if (!parsed || !isPlace(*parsed)) {
    raw.skip(lineNumber, "position");
    return true;
  }
  const double value = *parsed;
  if (fields[2] == "X_") {
    InitialPosition& start = raw.starts[*node];
    start.hasX = true;
    start.position.x = value;
  } else {
    InitialPosition& start = raw.starts[*node];
    start.hasY = true;
    start.position.y = value;
  }
  return true;
}

// The number after "<key>" and a ":" or "=" in a comment line ("max x: 670.00,", "max x = 800.00");
// the text up to the next comma or blank, or empty without the key.
std::optional<std::string> statedText(std::string_view line, std::string_view key) {
  const size_t at = line.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  size_t k = line.find_first_not_of(" \t", at + key.size());
  if (k == std::string_view::npos || (line[k] != ':' && line[k] != '=')) return std::nullopt;
  k = line.find_first_not_of(" \t", k + 1);
  if (k == std::string_view::npos) return std::string();
  const size_t end = line.find_first_of(", \t", k);
  return std::string(line.substr(k, end == std::string_view::npos ? std::string_view::npos : end - k));
}

void readStatedValues(std::string_view line, StatedScenario& stated) {
  for (const auto& [key, value] : {std::pair{"max x", &stated.maxX}, std::pair{"max y", &stated.maxY}}) {
    if (const auto text = statedText(line, key); text && !value->has_value()) *value = wholeNumber(*text);
  }
  if (const auto text = statedText(line, "max time"); text && !stated.duration) stated.duration = *text;
}

// The line without a trailing ";" (which ends a Tcl command) and the blanks around it.
std::string_view withoutCommandEnd(std::string_view line) {
  const size_t last = line.find_last_not_of(" \t");
  if (last == std::string_view::npos || line[last] != ';') return line;
  return line.substr(0, last);
}

// Reads one line; false when it is none the tool knows (blank lines, comments and the "$god_"
// lines of setdest scripts are known).
bool readScriptLine(std::string_view text, int lineNumber, RawScenario& raw) {
  const size_t first = text.find_first_not_of(" \t");
  const bool comment = first != std::string_view::npos && text[first] == '#';
  const std::string_view line = comment ? text : withoutCommandEnd(text);
  const std::vector<std::string_view> fields = splitWords(line);
  if (fields.empty()) return true;
  if (comment) {
    const size_t start = line.find('#');
    if (!raw.summary && line.substr(start, 8) == "# nodes:") raw.summary = std::string(line.substr(start));
    readStatedValues(line, raw.stated);
    return true;
  }
  if (fields[0] == "$ns_" && fields.size() >= 2 && fields[1] == "at") return readTimedLine(line, lineNumber, raw);
  if (fields[0].substr(0, 7) == "$node_(") return readPositionLine(fields, lineNumber, raw);
  if (readAgentBinding(fields, raw)) return true;
  return fields[0] == "$god_" || (fields.size() >= 2 && fields[0] == "set" && fields[1] == "god_");
}

// Exact timing: a node with events but no initial position starts at (0, 0).
void addNodesOfEvents(RawScenario& raw) {
  for (const RawEvent& event : raw.events) {
    InitialPosition& start = raw.starts[event.node];
    if (start.hasX) continue;
    start.hasX = start.hasY = true;
    raw.notes.emplace_back(INT_MAX, "Node " + std::to_string(event.node) + " has events but no initial position: it starts at (0, 0)\n");
  }
}

// Each node's presence switches in time order (of one time, in file order); those of numbers
// without a node are dropped.
void indexSwitches(const RawScenario& raw, const std::map<long long, int>& indexOf, Ns2Scenario& scenario) {
  if (raw.switches.empty()) return;
  scenario.switches.resize(scenario.nodeNumbers.size());
  for (const RawSwitch& change : raw.switches) {
    const auto found = indexOf.find(change.node);
    if (found != indexOf.end()) scenario.switches[static_cast<size_t>(found->second)].push_back(change.change);
  }
  for (std::vector<PresenceSwitch>& switches : scenario.switches) {
    std::stable_sort(switches.begin(), switches.end(), [](const PresenceSwitch& a, const PresenceSwitch& b) { return a.t < b.t; });
  }
}

// Setdests of four numbers: x, y, z and speed in a 3-D script (skipped in design timing, which has
// no height), else x, y, speed and a status word.
void resolveFourthNumbers(RawScenario& raw) {
  std::vector<RawEvent> kept;
  for (RawEvent& event : raw.events) {
    if (event.fourth) {
      LegTarget& target = event.event.target;
      if (raw.threeD) {
        if (!raw.exact || *event.fourth < 0) {
          raw.skip(event.line, "setdest");
          continue;
        }
        target.z = target.speed;
        target.speed = *event.fourth;
      } else if (target.speed < 0) {
        raw.skip(event.line, "setdest");
        continue;
      } else {
        ++raw.reading.extraSetdestWords;
      }
    }
    event.event.order = static_cast<int>(kept.size());
    kept.push_back(event);
  }
  raw.events = std::move(kept);
}

// Nodes by rank of their number; events of numbers without an initial position are dropped.
Ns2Scenario indexNodes(RawScenario& raw) {
  Ns2Scenario scenario;
  std::map<long long, int> indexOf;
  if (raw.exact) addNodesOfEvents(raw);
  for (const auto& [number, start] : raw.starts) {
    if (start.hasX && !start.hasY) scenario.reading.withoutY.push_back(number);
    if (!start.hasX) continue;
    indexOf[number] = static_cast<int>(scenario.nodeNumbers.size());
    scenario.nodeNumbers.push_back(number);
    scenario.starts.push_back(start.position);
    scenario.heights.push_back(raw.heights.count(number) ? raw.heights.at(number) : 0.0);
  }
  scenario.threeD = raw.threeD;
  resolveFourthNumbers(raw);
  std::set<long long> reported;
  for (const RawEvent& rawEvent : raw.events) {
    const auto found = indexOf.find(rawEvent.node);
    if (found == indexOf.end()) {
      if (reported.insert(rawEvent.node).second) {
        raw.notes.emplace_back(INT_MAX, "Events of node " + std::to_string(rawEvent.node) + " skipped: no initial position\n");
      }
      continue;
    }
    MovementEvent event = rawEvent.event;
    event.node = found->second;
    event.order = static_cast<int>(scenario.events.size());
    scenario.events.push_back(event);
  }
  indexSwitches(raw, indexOf, scenario);
  std::stable_sort(raw.notes.begin(), raw.notes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [line, note] : raw.notes) scenario.notes.push_back(std::move(note));
  scenario.summary = std::move(raw.summary);
  scenario.stated = std::move(raw.stated);
  return scenario;
}

}  // namespace

Ns2Scenario readNs2Scenario(std::istream& in, bool followsSimulator) {
  RawScenario raw;
  raw.exact = followsSimulator;
  ScriptReading& reading = raw.reading;
  std::string line;
  for (int lineNumber = 1; readLine(in, line); ++lineNumber) {
    if (lineNumber % 4096 == 0) platform::stopIfInterrupted();
    if (readScriptLine(line, lineNumber, raw)) continue;
    if (++reading.notUnderstood == 1) {
      reading.firstNotUnderstood = lineNumber;
      reading.firstText = line;
    }
    // The file ends inside a line the tool cannot read: it was cut there.
    if (in.eof()) reading.cutAt = lineNumber;
  }
  Ns2Scenario scenario = indexNodes(raw);
  reading.withoutY = std::move(scenario.reading.withoutY);
  scenario.reading = std::move(reading);
  return scenario;
}

std::vector<NodeMovement> nodeMovements(const Ns2Scenario& scenario, int count) {
  std::vector<NodeMovement> nodes(static_cast<size_t>(count));
  for (size_t i = 0; i < nodes.size() && i < scenario.starts.size(); ++i) {
    nodes[i].start = scenario.starts[i];
    if (i < scenario.heights.size()) nodes[i].startZ = scenario.heights[i];
  }
  for (const MovementEvent& event : scenario.events) {
    if (event.node >= count) continue;
    NodeMovement& node = nodes[static_cast<size_t>(event.node)];
    if (event.time == 0) node.firstTarget = event.target;
    node.events.push_back(event);
  }
  return nodes;
}

namespace {

// Threshold below which a first leg's speed is reported.
constexpr double kSlowSpeed = 0.0001;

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
  for (const std::string& note : scenario.notes) context.runLog << note;
}

// A flag run's word on the script: its cut or its missing nodes fail it; lines not understood and
// lines skipped are counted. False when the conversion stops here.
bool checkReading(RunContext& context, const std::string& path, const Ns2Scenario& scenario) {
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
  const auto say = [&](const std::string& note) { logNotice(context, path + ": " + note + "\n"); };
  if (reading.notUnderstood > 0) {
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
  StatedBounds stated{scenario.stated.duration, platform::toNativePath(files.input()), scenario.stated.maxX,
                      scenario.stated.maxY};
  const std::string companion = files.companion(filenames::kNs2Parameters);
  const std::unique_ptr<std::istream> in = context.files.openForReading(companion);
  if (!in) return stated;
  const StatedBounds parameters = readSimulationParameters(*in, platform::toNativePath(companion));
  if (parameters.duration) {
    stated.duration = parameters.duration;
    stated.durationFile = parameters.durationFile;
  }
  if (parameters.maxX && parameters.maxY) {
    stated.maxX = parameters.maxX;
    stated.maxY = parameters.maxY;
  }
  context.runLog << "Read " << companion << "\n";
  return stated;
}

// SUMO's activity file beside an ns-2 export gives its nodes their presence: "<name>.activity.txt"
// or "<name>.activity.tcl"; without it the agents' switches do.
Presence presenceOf(RunContext& context, const filenames::ScenarioFiles& files, const Ns2Scenario& scenario) {
  for (const char* suffix : {filenames::kActivityText, filenames::kActivityTcl}) {
    const std::unique_ptr<std::istream> in = context.files.openForReading(files.companion(suffix));
    if (!in) continue;
    const std::map<long long, NodePresence> spans = readActivity(*in);
    Presence presence(scenario.nodeNumbers.size(), NodePresence::always());
    for (size_t k = 0; k < scenario.nodeNumbers.size(); ++k) {
      const auto found = spans.find(scenario.nodeNumbers[k]);
      if (found != spans.end()) presence[k] = found->second;
    }
    context.runLog << "Presence from " << files.companion(suffix) << ": " << spans.size() << " nodes\n";
    return presence;
  }
  Presence presence(scenario.nodeNumbers.size(), NodePresence::always());
  for (size_t k = 0; k < scenario.switches.size(); ++k) presence[k] = NodePresence::fromSwitches(scenario.switches[k]);
  if (!scenario.switches.empty()) context.runLog << "Presence from the agents' activate and deactivate commands\n";
  return presence;
}

}  // namespace

std::optional<ScenarioReading> readNs2Reading(RunContext& context, const filenames::ScenarioFiles& files,
                                              const ReadingOptions& options) {
  const std::unique_ptr<std::istream> script = context.files.openForReading(files.input());
  if (!script) {
    logFileFailure(context, "\n\nUnable to open file: " + files.input() + "\n\n");
    return std::nullopt;
  }
  const Ns2Scenario scenario = readNs2Scenario(*script, options.followsSimulator);
  logScenario(context, files.name, scenario);
  if (options.namesFaults && !checkReading(context, platform::toNativePath(files.input()), scenario)) return std::nullopt;
  ScenarioReading reading;
  reading.moves = nodeMovements(scenario, static_cast<int>(scenario.starts.size()));
  for (const MovementEvent& event : scenario.events) {
    reading.lastEvent = std::max(reading.lastEvent, event.time);
    reading.design.areaX = std::max(reading.design.areaX, event.target.x);
    reading.design.areaY = std::max(reading.design.areaY, event.target.y);
  }
  reading.design.rules = MovementRules{reading.lastEvent, true, true};
  reading.design.runTimeDecimals = true;
  reading.design.preamble = "Starting location simulation...\n";
  for (const long long number : scenario.nodeNumbers) reading.ids.push_back(std::to_string(number));
  reading.movesHaveHeights = scenario.threeD;
  reading.label = files.name;
  reading.converterLines = slowSpeedLines(reading.moves);
  context.runLog << "Generating output file...\n";
  if (options.followsSimulator) {
    reading.presence = presenceOf(context, files, scenario);
    reading.stated = statedBounds(context, files, scenario);
  }
  return reading;
}
