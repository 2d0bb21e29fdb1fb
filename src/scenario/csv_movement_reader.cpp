// The movement table, record by record through the project's CSV reader.
#include "scenario/csv_movement_reader.h"

#include <array>

#include "core/conversions.h"
#include "core/csv.h"

namespace {

constexpr std::array<const char*, 4> kColumns{"time", "id", "x", "y"};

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

// Where each of time, id, x and y stands in the header; empty optional (problem said) without one.
std::optional<std::array<size_t, 4>> columnsOf(const std::vector<std::string>& header, InputProblem& problem) {
  std::array<size_t, 4> column{};
  for (size_t c = 0; c < kColumns.size(); ++c) {
    column[c] = header.size();
    for (size_t k = 0; k < header.size(); ++k) {
      if (header[k] != kColumns[c]) continue;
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

// One row into the tracks; false (problem said) when it is not one.
bool readRow(const TableLayout& table, const std::vector<std::string>& fields, int number, TrackBuilder& tracks, InputProblem& problem) {
  const std::vector<std::string>& header = table.header;
  const std::array<size_t, 4>& column = table.column;
  const ExtraColumns& extra = table.extra;
  if (fields.size() != header.size()) {
    problem = {number, std::to_string(fields.size()) + " fields where the header has " + std::to_string(header.size())};
    return false;
  }
  std::array<double, 3> values{};
  const std::array<size_t, 3> numeric{column[0], column[2], column[3]};
  for (size_t k = 0; k < numeric.size(); ++k) {
    const std::optional<double> value = wholeNumber(fields[numeric[k]]);
    if (!value) {
      problem = {number, "\"" + fields[numeric[k]] + "\" in column " + header[numeric[k]] + " is not a number"};
      return false;
    }
    values[k] = *value;
  }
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

std::optional<TrackScenario> readCsvMovement(std::istream& in, InputProblem& problem, const SpillPlace& spill, std::optional<double> maxGap) {
  CsvReader reader(in);
  std::vector<std::string> header;
  if (!reader.next(header)) {
    problem = {0, "no header line"};
    return std::nullopt;
  }
  const std::optional<std::array<size_t, 4>> column = columnsOf(header, problem);
  if (!column) return std::nullopt;
  const TableLayout table{header, *column, {columnOf(header, "z"), columnOf(header, "type")}};
  TrackBuilder tracks(spill);
  tracks.breakAfter(maxGap);
  if (table.extra.z) tracks.carriesHeights();
  for (std::vector<std::string> fields; reader.next(fields);) {
    if (fields.size() == 1 && fields[0].empty()) continue;  // a line of blanks
    if (!readRow(table, fields, reader.line(), tracks, problem)) return std::nullopt;
  }
  if (reader.endedInQuotes()) {
    problem = {reader.line(), "a quote that never closes"};
    return std::nullopt;
  }
  return tracks.finish(problem);
}
