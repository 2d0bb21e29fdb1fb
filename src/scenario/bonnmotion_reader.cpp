// BonnMotion's parameters and waypoints, line by line or (DisasterArea) number by number.
#include "scenario/bonnmotion_reader.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "core/conversions.h"
#include "core/lines.h"

namespace {

// Turns BonnMotion's key=value parameters and its movements into a TrackScenario. readBonnMotion
// has the parameters checked first, because they decide how the movements are read:
// readDisasterArea takes a stream of numbers with a status in each waypoint, readWaypointLines one
// node per line. Both feed a TrackBuilder and set the nodes' presence only once it has finished.
// One InputProblem is handed through all steps; the step that fails describes the problem there
// and returns empty or false.
constexpr const char* kParams = "params: ";

// An empty optional means that the key was not given; readParameters returns no Parameters at all
// when a value is bad.
struct Parameters {
  std::optional<double> x, y, duration, nodes;
  bool threeD = false;
  bool disasterArea = false;
};

// The value of key, checked to be a number above 0 (or at least 0); a problem otherwise.
std::optional<double> numberOf(const std::map<std::string, std::string>& values, const std::string& key, bool zeroAllowed,
                               InputProblem& problem) {
  const auto found = values.find(key);
  // A missing key is no problem: the result is empty as for a bad value, but problem stays
  // untouched, and that is how the caller tells them apart.
  if (found == values.end()) return std::nullopt;
  const std::optional<double> value = wholeNumber(found->second);
  if (value && std::isfinite(*value) && (*value > 0 || (zeroAllowed && *value == 0))) return value;
  // The first bad value is kept, so later keys do not overwrite its message.
  if (problem.what.empty()) {
    problem = {0, std::string(kParams) + key + "=" + found->second + " is not a " + (zeroAllowed ? "number of at least 0" : "positive number")};
  }
  return std::nullopt;
}

// The parameters the reader uses, checked; a problem (line 0) for a key given twice or a value that
// is no positive number.
std::optional<Parameters> readParameters(const std::string& text, InputProblem& problem) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  for (std::string line; readLine(in, line);) {
    // The line is split at its first "=", so a value may contain more of them; lines without one
    // are skipped.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = line.substr(0, equals);
    // emplace leaves an existing entry alone and returns false, which is how a repeated key is
    // noticed, even one the reader does not use.
    if (!values.emplace(key, line.substr(equals + 1)).second) {
      problem = {0, std::string(kParams) + key + "= is given twice"};
      return std::nullopt;
    }
  }
  Parameters parameters;
  parameters.x = numberOf(values, "x", true, problem);
  parameters.y = numberOf(values, "y", true, problem);
  parameters.duration = numberOf(values, "duration", false, problem);
  parameters.nodes = numberOf(values, "nn", false, problem);
  // wholeNumber also accepts fractions, so 2.5 nodes must be refused here. The upper bound keeps
  // the later conversion to long long in range.
  if (problem.what.empty() && parameters.nodes && (*parameters.nodes != std::floor(*parameters.nodes) || *parameters.nodes > 1e9)) {
    problem = {0, std::string(kParams) + "nn=" + values.at("nn") + " is not a whole number of nodes"};
  }
  // problem must come in empty, since any text in it counts as a failure here.
  if (!problem.what.empty()) return std::nullopt;
  // Either J=3D or the mere presence of a z key, whatever its value, adds a height to each
  // waypoint.
  parameters.threeD = (values.count("J") && values.at("J") == "3D") || values.count("z");
  parameters.disasterArea = values.count("model") && values.at("model") == "DisasterArea";
  // readDisasterArea dereferences the duration unchecked, so it has to be refused here when
  // absent.
  if (parameters.disasterArea && !parameters.duration) {
    problem = {0, std::string(kParams) + "DisasterArea without duration= (its nodes end at the duration)"};
    return std::nullopt;
  }
  return parameters;
}

bool isComment(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line[first] == '#';
}

// One node's line of waypoints "t x y [z]".
bool readNodeLine(const std::vector<std::string_view>& words, size_t perWaypoint, const std::string& id, int number,
                  TrackBuilder& tracks, InputProblem& problem) {
  // Seven numbers at three per waypoint are refused, as one would be left over.
  if (words.size() % perWaypoint != 0) {
    problem = {number, std::to_string(words.size()) + " numbers are not whole waypoints of " + std::to_string(perWaypoint)};
    return false;
  }
  std::vector<TrackPoint> points;
  for (size_t k = 0; k < words.size(); k += perWaypoint) {
    TrackPoint point;
    // The order matches the words of a waypoint; with three words the loop stops before z, which
    // keeps its initial value.
    double* fields[] = {&point.t, &point.x, &point.y, &point.z};
    for (size_t f = 0; f < perWaypoint; ++f) {
      const std::optional<double> value = wholeNumber(words[k + f]);
      if (!value) {
        problem = {number, "waypoint " + std::to_string(k / perWaypoint + 1) + " holds a word that is not a number"};
        return false;
      }
      *fields[f] = *value;
    }
    // Two waypoints at one time: the node jumps there, and the later one stands.
    if (!points.empty() && points.back().t == point.t) points.pop_back();
    points.push_back(point);
  }
  // Points reach the builder only after the whole line has been read, so a waypoint replaced by a
  // later one at the same time is never added.
  for (const TrackPoint& point : points) {
    if (!tracks.add(id, point, number, problem)) return false;
  }
  return true;
}

// A DisasterArea node's waypoints with their status words, until a waypoint at the duration.
struct SwitchedNode {
  std::vector<TrackPoint> points;
  std::vector<PresenceSwitch> switches;  // status 1 (on) and 2 (off)
  bool ended = false;
};

// DisasterArea's numbers, a waypoint at a time; nodes start at t = 0 and end at the duration.
bool readSwitchedNodes(std::istream& in, size_t perWaypoint, double duration, std::vector<SwitchedNode>& nodes,
                       InputProblem& problem) {
  // The buffer lives across lines, so a waypoint may begin on one line and end on another;
  // firstLine remembers where it began, for messages.
  std::vector<double> waypoint;
  int firstLine = 0;
  std::string line;
  for (int number = 1; readLine(in, line); ++number) {
    if (isComment(line)) continue;
    for (const std::string_view word : splitWords(line)) {
      const std::optional<double> value = wholeNumber(word);
      if (!value) {
        problem = {number, "\"" + std::string(word) + "\" is not a number"};
        return false;
      }
      if (waypoint.empty()) firstLine = number;
      waypoint.push_back(*value);
      if (waypoint.size() < perWaypoint) continue;
      const double t = waypoint[0], status = waypoint.back();
      // The numbers carry no mark between nodes: the first waypoint after an ended node opens the
      // next. With duration 100, times 0, 60, 100, 0 give one node of three points and the start
      // of a second.
      if (nodes.empty() || nodes.back().ended) {
        if (t != 0) {
          problem = {firstLine, "a node's first waypoint is at " + std::to_string(t) + ", not 0"};
          return false;
        }
        nodes.emplace_back();
      }
      // The reference is taken after emplace_back, which may move the nodes already in the vector.
      SwitchedNode& node = nodes.back();
      if (!node.points.empty() && node.points.back().t == t) node.points.pop_back();  // the later one stands
      node.points.push_back({t, waypoint[1], waypoint[2], perWaypoint == 5 ? waypoint[3] : 0});
      // Any other status leaves the presence as it was. A switch is kept even when its point is
      // later replaced by one at the same time.
      if (status == 1 || status == 2) node.switches.push_back({t, status == 1});
      node.ended = t >= duration;
      waypoint.clear();
    }
  }
  // Numbers left in the buffer mean that the input stopped inside a waypoint.
  if (!waypoint.empty()) {
    problem = {firstLine, "the last " + std::to_string(waypoint.size()) + " numbers are not a whole waypoint of " +
                              std::to_string(perWaypoint)};
    return false;
  }
  return true;
}

std::optional<TrackScenario> readDisasterArea(std::istream& in, const Parameters& parameters, InputProblem& problem, const SpillPlace& spill) {
  std::vector<SwitchedNode> nodes;
  if (!readSwitchedNodes(in, parameters.threeD ? 5 : 4, *parameters.duration, nodes, problem)) return std::nullopt;
  TrackBuilder tracks(spill);
  if (parameters.threeD) tracks.carriesHeights();
  for (size_t k = 0; k < nodes.size(); ++k) {
    for (const TrackPoint& point : nodes[k].points) {
      if (!tracks.add(std::to_string(k), point, 0, problem)) return std::nullopt;
    }
  }
  std::optional<TrackScenario> scenario = tracks.finish(problem);
  if (!scenario) return scenario;
  // Presence is matched by index, which relies on the finished scenario holding the nodes in the
  // order they were added.
  for (size_t k = 0; k < nodes.size(); ++k) scenario->nodes[k].presence = NodePresence::fromSwitches(nodes[k].switches);
  return scenario;
}

std::optional<TrackScenario> readWaypointLines(std::istream& in, bool threeD, InputProblem& problem, const SpillPlace& spill) {
  TrackBuilder tracks(spill);
  int node = 0;
  std::string line;
  for (int number = 1; readLine(in, line); ++number) {
    if (isComment(line)) {
      // Only the first line can switch heights on, and it comes before any node line, so all nodes
      // are read with the same number of words per waypoint.
      threeD = threeD || (number == 1 && line.rfind("#3D", 0) == 0);
      continue;
    }
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) continue;
    // Nodes are numbered from 0 by the lines that hold words; comments and blank lines do not use
    // up a number.
    if (!readNodeLine(words, threeD ? 4 : 3, std::to_string(node++), number, tracks, problem)) return std::nullopt;
  }
  // Told to the builder after the loop, because the "#3D" line may have changed the answer.
  if (threeD) tracks.carriesHeights();
  std::optional<TrackScenario> scenario = tracks.finish(problem);
  if (scenario) {
    for (NodeTrack& track : scenario->nodes) track.presence = NodePresence::always();
  }
  return scenario;
}

}  // namespace

std::optional<TrackScenario> readBonnMotion(const std::string& parameterText, std::istream& movements, InputProblem& problem,
                                            const SpillPlace& spill) {
  const std::optional<Parameters> parameters = readParameters(parameterText, problem);
  if (!parameters) return std::nullopt;
  std::optional<TrackScenario> scenario = parameters->disasterArea ? readDisasterArea(movements, *parameters, problem, spill)
                                                                   : readWaypointLines(movements, parameters->threeD, problem, spill);
  if (!scenario) return scenario;
  // The count is compared only when nn was given, and exactly, which works because nn was checked
  // to be whole.
  if (parameters->nodes && *parameters->nodes != static_cast<double>(scenario->nodes.size())) {
    const size_t count = scenario->nodes.size();
    problem = {0, std::string(kParams) + "nn=" + std::to_string(static_cast<long long>(*parameters->nodes)) +
                      " but the movements hold " + std::to_string(count) + (count == 1 ? " node" : " nodes")};
    return std::nullopt;
  }
  scenario->duration = parameters->duration;
  // The area needs both sides and starts at the origin; with only x or only y none is stated.
  if (parameters->x && parameters->y) scenario->area = StatedArea{0, 0, *parameters->x, *parameters->y};
  return scenario;
}
