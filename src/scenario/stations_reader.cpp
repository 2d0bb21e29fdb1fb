/*
 * Turns a station table into a checked list, or into one problem with its line, stopping at the
 * first fault so that no partial list comes back. readStations finds the columns once, from the
 * header, then hands row after row to readStation, which puts the number fields through numberIn.
 * Columns holds positions, not values, so a row may be indexed only after its field count has
 * matched the header's. Ids are gathered in a set along the way, as a duplicate shows only across
 * rows.
 */
#include "scenario/stations_reader.h"

#include <cmath>
#include <set>

#include "core/conversions.h"
#include "core/csv.h"
#include "core/number_text.h"
#include "core/ranges.h"

namespace {

struct Columns {
  std::optional<size_t> id, x, y, z, type, range;
};

// Names must match exactly, so "X" is not "x"; of two columns with one name the first counts.
std::optional<size_t> columnOf(const std::vector<std::string>& header, const char* name) {
  for (size_t k = 0; k < header.size(); ++k) {
    if (header[k] == name) return k;
  }
  return std::nullopt;
}

// A station lies within what --area spans, and reaches no farther than --range may.
constexpr double kMaxCoordinate = kMaxAreaMetres;
constexpr double kMaxRange = kMaxRangeMetres;

// A row's field, as a problem names it: its text, its column's name and its line.
struct Field {
  const std::string& text;
  const char* name;
  int line;
};

// The number in a field; false (problem said) when it is none, not finite, or beyond limit metres
// from 0.
bool numberIn(const Field& field, double& value, InputProblem& problem, double limit = kMaxCoordinate) {
  const std::string& text = field.text;
  const char* name = field.name;
  const int line = field.line;
  const std::optional<double> read = wholeNumber(text);
  // The finite test has to come before the limit: every comparison with a NaN is false, so it
  // would pass the check below.
  if (!read || !std::isfinite(*read)) {
    problem = {line, "\"" + text + "\" in column " + name + " is not a number"};
    return false;
  }
  if (std::abs(*read) > limit) {
    problem = {line, "\"" + text + "\" in column " + name + " is more than " + formatNumber(limit, 12) + " m from 0"};
    return false;
  }
  value = *read;
  return true;
}

// Needs id, x and y to be present in columns, which it dereferences untested; readStations has
// made sure of them.
bool readStation(const std::vector<std::string>& fields, const Columns& columns, int line, Station& station, InputProblem& problem) {
  station.id = fields[*columns.id];
  if (station.id.empty()) {
    problem = {line, "no id"};
    return false;
  }
  if (!numberIn({fields[*columns.x], "x", line}, station.at.x, problem) || !numberIn({fields[*columns.y], "y", line}, station.at.y, problem)) {
    return false;
  }
  if (columns.z && !numberIn({fields[*columns.z], "z", line}, station.z, problem)) return false;
  if (columns.type) station.type = fields[*columns.type];
  // An empty range is no fault: station.range stays unset, which leaves the choice to the type's
  // or the run's.
  if (columns.range && !fields[*columns.range].empty()) {
    double range = 0;
    if (!numberIn({fields[*columns.range], "range", line}, range, problem, kMaxRange)) return false;
    // numberIn bounds only the distance from 0, so "0" and "-5" get this far and are refused here.
    if (!(range > 0)) {
      problem = {line, "a range of " + fields[*columns.range] + " m: a range is more than 0"};
      return false;
    }
    station.range = range;
  }
  return true;
}

}  // namespace

std::optional<std::vector<Station>> readStations(std::istream& in, InputProblem& problem) {
  CsvReader reader(in);
  std::vector<std::string> header;
  if (!reader.next(header)) {
    problem = {0, "no header line"};
    return std::nullopt;
  }
  const Columns columns{columnOf(header, "id"), columnOf(header, "x"), columnOf(header, "y"),
                        columnOf(header, "z"),  columnOf(header, "type"), columnOf(header, "range")};
  if (!columns.id || !columns.x || !columns.y) {
    problem = {1, "the header needs id, x and y (z, type and range may follow)"};
    return std::nullopt;
  }
  std::vector<Station> stations;
  std::set<std::string> ids;
  for (std::vector<std::string> fields; reader.next(fields);) {
    if (fields.size() == 1 && fields[0].empty()) continue;
    // Keeps readStation's indexing in bounds: under a header of five columns, "rsu1,500,20" has
    // three fields and no fifth to look up.
    if (fields.size() != header.size()) {
      problem = {reader.line(), std::to_string(fields.size()) + " fields where the header has " + std::to_string(header.size())};
      return std::nullopt;
    }
    Station station;
    if (!readStation(fields, columns, reader.line(), station, problem)) return std::nullopt;
    if (!ids.insert(station.id).second) {
      problem = {reader.line(), "a second station " + station.id};
      return std::nullopt;
    }
    stations.push_back(station);
  }
  // Asked before the empty check, so a table whose first row opens a quote without end is not
  // reported as merely having no station.
  if (reader.endedInQuotes()) {
    problem = {reader.line(), "a quote that never closes"};
    return std::nullopt;
  }
  if (stations.empty()) {
    problem = {0, "no station"};
    return std::nullopt;
  }
  return stations;
}
