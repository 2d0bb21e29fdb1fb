// BonnMotion's parameters and waypoint lines.
#include "scenario/bonnmotion_reader.h"

#include <map>
#include <vector>
#include <sstream>

#include "core/conversions.h"
#include "core/lines.h"

namespace {

std::map<std::string, std::string> keyValues(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  for (std::string line; readLine(in, line);) {
    const size_t equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

std::optional<double> valueOf(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? std::nullopt : wholeNumber(found->second);
}

}  // namespace

std::optional<TrackScenario> readBonnMotion(const std::string& parameters, const std::string& movements,
                                            InputProblem& problem) {
  const std::map<std::string, std::string> values = keyValues(parameters);
  const size_t perWaypoint = values.count("z") ? 4 : 3;
  TrackBuilder tracks;
  std::istringstream in(movements);
  int node = 0;
  std::string line;
  for (int number = 1; readLine(in, line); ++number) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) continue;
    if (words.size() % perWaypoint != 0) {
      problem = {number, std::to_string(words.size()) + " numbers are not whole waypoints of " + std::to_string(perWaypoint)};
      return std::nullopt;
    }
    const std::string id = std::to_string(node++);
    std::vector<TrackPoint> points;
    for (size_t k = 0; k < words.size(); k += perWaypoint) {
      const std::optional<double> t = wholeNumber(words[k]), x = wholeNumber(words[k + 1]), y = wholeNumber(words[k + 2]);
      if (!t || !x || !y) {
        problem = {number, "waypoint " + std::to_string(k / perWaypoint + 1) + " holds a word that is not a number"};
        return std::nullopt;
      }
      // Two waypoints at one time: the node jumps there, and the later one stands.
      if (!points.empty() && points.back().t == *t) points.pop_back();
      points.push_back({*t, *x, *y});
    }
    for (const TrackPoint& point : points) {
      if (!tracks.add(id, point, number, problem)) return std::nullopt;
    }
  }
  std::optional<TrackScenario> scenario = tracks.finish(problem);
  if (!scenario) return scenario;
  const std::optional<double> nodes = valueOf(values, "nn");
  if (nodes && *nodes != static_cast<double>(scenario->nodes.size())) {
    problem = {0, "params: nn=" + values.at("nn") + " but the movements have " + std::to_string(scenario->nodes.size()) + " lines"};
    return std::nullopt;
  }
  for (NodeTrack& track : scenario->nodes) track.always = true;
  scenario->duration = valueOf(values, "duration");
  const std::optional<double> x = valueOf(values, "x"), y = valueOf(values, "y");
  if (x && y) scenario->area = StatedArea{0, 0, *x, *y};
  return scenario;
}
