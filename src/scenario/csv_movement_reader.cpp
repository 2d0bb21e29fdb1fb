// The movement table, record by record through the project's CSV reader.
#include "scenario/csv_movement_reader.h"

#include <array>

#include "core/clock_time.h"
#include "core/conversions.h"
#include "core/csv.h"
#include "scenario/geo_projection.h"

namespace {

constexpr std::array<const char*, 4> kColumns{"time", "id", "x", "y"};
// Names a column of degrees may go by instead of x (the longitude) and y (the latitude).
const std::array<std::vector<std::string>, 4> kOtherNames{
    std::vector<std::string>{}, {}, {"lon", "longitude", "lng"}, {"lat", "latitude"}};

// Where a column of the header stands; none without it.
std::optional<size_t> columnOf(const std::vector<std::string>& header, const char* name) {
  for (size_t k = 0; k < header.size(); ++k) {
    if (header[k] == name) return k;
  }
  return std::nullopt;
}

// The optional columns: a node's height and its type.
struct ExtraColumns {
  std::optional<size_t> z, type;
};

// Whether a header's name is that of column c: its own, or for x and y one of degrees.
bool names(const std::string& name, size_t c) {
  return name == kColumns[c] || std::find(kOtherNames[c].begin(), kOtherNames[c].end(), name) != kOtherNames[c].end();
}

// Where each of time, id, x and y stands in the header; empty optional (problem said) without one.
std::optional<std::array<size_t, 4>> columnsOf(const std::vector<std::string>& header, InputProblem& problem) {
  std::array<size_t, 4> column{};
  for (size_t c = 0; c < kColumns.size(); ++c) {
    column[c] = header.size();
    for (size_t k = 0; k < header.size(); ++k) {
      if (!names(header[k], c)) continue;
      if (column[c] != header.size()) {
        problem = {1, std::string("the column \"") + kColumns[c] + "\" is named twice"};
        return std::nullopt;
      }
      column[c] = k;
    }
    if (column[c] == header.size()) {
      problem = {1, std::string("no column \"") + kColumns[c] + "\" (the header needs time, id, x and y)"};
      return std::nullopt;
    }
  }
  return column;
}

}  // namespace

bool hasMovementHeader(std::istream& in) {
  CsvReader reader(in);
  std::vector<std::string> header;
  if (!reader.next(header)) return false;
  InputProblem problem;
  return columnsOf(header, problem).has_value();
}

namespace {

// Where the table's columns stand: its header, time, id, x and y, and the optional ones.
struct TableLayout {
  const std::vector<std::string>& header;
  std::array<size_t, 4> column;
  ExtraColumns extra;
};

// A table read row by row: its layout, its tracks, whether x and y are degrees and their box, and
// whether its times are clock times or numbers (one or the other throughout).
struct TableRows {
  const TableLayout& table;
  TrackBuilder& tracks;
  bool degrees = false;
  double timeUnit = 1;  // seconds per unit of numeric times
  DegreeBounds bounds;
  std::optional<bool> clockTimes;
};

// The time of a row: a number, or an ISO 8601 date-time in seconds since 1970 UTC; why not.
std::optional<std::string> timeOf(TableRows& rows, const std::string& field, double& time) {
  const std::optional<double> number = wholeNumber(field);
  const std::optional<double> clock = number ? std::nullopt : isoSeconds(field);
  if (!number && !clock) return "\"" + field + "\" in column time is neither a number nor a date-time (2008-10-23 02:53:04, with T, Z or an offset)";
  if (rows.clockTimes && *rows.clockTimes != clock.has_value()) {
    return "\"" + field + "\" in column time is " + (clock ? "a date-time where the rows before hold numbers" : "a number where the rows before hold date-times");
  }
  rows.clockTimes = clock.has_value();
  time = number ? *number * rows.timeUnit : *clock;
  return std::nullopt;
}

// One row into the tracks; false (problem said) when it is not one.
bool readRow(TableRows& rows, const std::vector<std::string>& fields, int number, InputProblem& problem) {
  const TableLayout& table = rows.table;
  TrackBuilder& tracks = rows.tracks;
  const std::vector<std::string>& header = table.header;
  const std::array<size_t, 4>& column = table.column;
  const ExtraColumns& extra = table.extra;
  if (fields.size() != header.size()) {
    problem = {number, std::to_string(fields.size()) + " fields where the header has " + std::to_string(header.size())};
    return false;
  }
  std::array<double, 3> values{};
  if (std::optional<std::string> why = timeOf(rows, fields[column[0]], values[0])) {
    problem = {number, *why};
    return false;
  }
  const std::array<size_t, 2> numeric{column[2], column[3]};
  for (size_t k = 0; k < numeric.size(); ++k) {
    const std::optional<double> value = wholeNumber(fields[numeric[k]]);
    if (!value) {
      problem = {number, "\"" + fields[numeric[k]] + "\" in column " + header[numeric[k]] + " is not a number"};
      return false;
    }
    values[k + 1] = *value;
  }
  if (rows.degrees && !(std::abs(values[1]) <= 180 && std::abs(values[2]) <= 90)) {
    problem = {number, "longitude " + fields[column[2]] + ", latitude " + fields[column[3]] + " is no place on Earth (longitudes lie within 180 of 0, latitudes within 90)"};
    return false;
  }
  rows.bounds.add(values[1], values[2]);
  if (fields[column[1]].empty()) {
    problem = {number, "no id"};
    return false;
  }
  std::optional<double> z = 0.0;
  if (extra.z && !(z = wholeNumber(fields[*extra.z]))) {
    problem = {number, "\"" + fields[*extra.z] + "\" in column z is not a number"};
    return false;
  }
  if (!tracks.add(fields[column[1]], {values[0], values[1], values[2], *z}, number, problem)) return false;
  if (extra.type) tracks.setType(fields[column[1]], fields[*extra.type]);
  return true;
}

}  // namespace

std::optional<TrackScenario> readCsvMovement(std::istream& in, InputProblem& problem, const ReadingOptions& options) {
  CsvReader reader(in);
  std::vector<std::string> header;
  if (!reader.next(header)) {
    problem = {0, "no header line"};
    return std::nullopt;
  }
  const std::optional<std::array<size_t, 4>> column = columnsOf(header, problem);
  if (!column) return std::nullopt;
  const TableLayout table{header, *column, {columnOf(header, "z"), columnOf(header, "type")}};
  TrackBuilder tracks(options.spill);
  tracks.breakAfter(options.maxGap);
  tracks.sortsReports();
  if (table.extra.z) tracks.carriesHeights();
  // Columns named for degrees hold them; so do x and y with --geo.
  TableRows rows{table, tracks, header[table.column[2]] != "x" || options.geo.value_or(false), options.timeUnit, {}, std::nullopt};
  for (std::vector<std::string> fields; reader.next(fields);) {
    if (fields.size() == 1 && fields[0].empty()) continue;  // a line of blanks
    if (!readRow(rows, fields, reader.line(), problem)) return std::nullopt;
  }
  if (reader.endedInQuotes()) {
    problem = {reader.line(), "a quote that never closes"};
    return std::nullopt;
  }
  std::optional<TrackScenario> scenario = tracks.finish(problem);
  if (!scenario) return scenario;
  if (rows.degrees) return projectTracks(*scenario, rows.bounds, options.utmZone, problem) ? scenario : std::nullopt;
  if (rows.bounds.withinDegrees() && !options.geo) scenario->warnings.push_back(kMetresWithinDegrees);
  return scenario;
}
