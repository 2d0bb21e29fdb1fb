// The ONE's movement, line by line.
#include "scenario/one_reader.h"

#include <cmath>
#include <sstream>

#include "core/conversions.h"
#include "core/lines.h"
#include "scenario/geo_projection.h"

namespace {

// A single word that is not a number voids the whole line, while a blank line gives an empty list
// rather than nothing, so callers still have to check the count.
std::optional<std::vector<double>> numbers(const std::string& line) {
  std::vector<double> values;
  for (const std::string_view word : splitWords(line)) {
    const std::optional<double> value = wholeNumber(word);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace

// Only the count of numbers decides, six or eight; their order and ranges are not looked at. A
// movement line of four or five fields can therefore never pass as a header.
bool isOneHeader(const std::string& line) {
  const std::optional<std::vector<double>> values = numbers(line);
  return values && (values->size() == 6 || values->size() == 8);
}

std::optional<TrackScenario> readOneMovement(std::istream& in, InputProblem& problem, const ReadingOptions& options) {
  const double timeUnit = options.timeUnit;
  const bool degrees = options.geo.value_or(false);
  DegreeBounds bounds;
  std::string line;
  if (!readLine(in, line) || !isOneHeader(line)) {
    problem = {1, "the header is not six numbers (minTime maxTime minX maxX minY maxY, and maybe minZ maxZ)"};
    return std::nullopt;
  }
  std::vector<double> head = *numbers(line);
  // Only the two times are scaled: with a unit of 0.001, "0 5000 0 800 0 600" runs from 0 to 5 and
  // its box stays 800 by 600.
  head[0] *= timeUnit;
  head[1] *= timeUnit;
  // Two finite ends can still lie an infinite distance apart: from -1e308 to 1e308 the difference
  // overflows a double.
  if (!std::isfinite(head[3] - head[2]) || !std::isfinite(head[5] - head[4]) || !std::isfinite(head[1] - head[0])) {
    problem = {1, "the header's box spans more than a number holds"};
    return std::nullopt;
  }
  // A header of eight numbers (a box in space, as BonnMotion's 3-D export writes) may be followed
  // by lines "time id x y z": z is the node's height.
  const size_t fields = head.size() == 8 ? 5 : 4;
  // Unset until the first movement line, which then fixes four or five fields for all later ones.
  std::optional<bool> heights;
  TrackBuilder tracks(options.spill);
  tracks.sortsReports();
  for (int number = 2; readLine(in, line); ++number) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) continue;
    if (words.size() != 4 && words.size() != fields) {
      problem = {number, std::to_string(words.size()) + " fields where a line has 4 (time id x y)" +
                             (fields == 5 ? std::string(" or 5 (time id x y z)") : std::string())};
      return std::nullopt;
    }
    if (heights && *heights != (words.size() == 5)) {
      problem = {number, std::to_string(words.size()) + " fields where the lines before have " + (*heights ? "5" : "4")};
      return std::nullopt;
    }
    heights = words.size() == 5;
    const std::optional<double> t = wholeNumber(words[0]), x = wholeNumber(words[2]), y = wholeNumber(words[3]);
    const std::optional<double> z = *heights ? wholeNumber(words[4]) : std::optional<double>(0);
    if (!t || !x || !y || !z) {
      problem = {number, "\"" + line + "\" holds a word that is not a number"};
      return std::nullopt;
    }
    // Written as a negated "within" test so that a NaN, which fails every comparison, is refused
    // as well. It stands before bounds.add, so a refused position never widens the bounds.
    if (degrees && !(std::abs(*x) <= 180 && std::abs(*y) <= 90)) {
      problem = {number, "longitude " + std::string(words[2]) + ", latitude " + std::string(words[3]) +
                             " is no place on Earth (longitudes lie within 180 of 0, latitudes within 90)"};
      return std::nullopt;
    }
    bounds.add(*x, *y);
    if (!tracks.add(std::string(words[1]), {*t * timeUnit, *x, *y, *z}, number, problem)) return std::nullopt;
  }
  std::optional<TrackScenario> scenario = tracks.finish(problem);
  if (!scenario) return scenario;
  // In degrees the header's box is no box of metres: the area is the projected positions'.
  if (!degrees) scenario->area = StatedArea{head[2], head[4], head[3], head[5]};
  scenario->hasHeights = heights.value_or(false);
  // The duration is the scaled maxTime itself, not its distance from minTime; a maxTime of zero or
  // less sets none here.
  if (head[1] > 0) scenario->duration = head[1];
  for (size_t k = 0; k < scenario->nodes.size(); ++k) {  // from the first line on, to the end of the run
    NodeTrack& track = scenario->nodes[k];
    track.presence = NodePresence();
    track.presence.add({trackStart(*scenario, k), INFINITY});
  }
  if (degrees && !projectTracks(*scenario, bounds, options.utmZone, problem)) return std::nullopt;
  return scenario;
}
