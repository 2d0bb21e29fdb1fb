// The movement table, row by row.
#include "scenario/csv_movement_reader.h"

#include <array>
#include <sstream>

#include "core/conversions.h"
#include "core/lines.h"

namespace {

// A field without the quotes pandas puts around a text holding a comma or a quote.
std::string unquoted(std::string_view field) {
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  std::string text(field);
  for (size_t at = text.find("\"\""); at != std::string::npos; at = text.find("\"\"", at + 1)) text.erase(at, 1);
  return text;
}

// The fields of a line at commas outside quotes.
std::vector<std::string> fieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      fields.push_back(unquoted(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(unquoted(field));
  return fields;
}

constexpr std::array<const char*, 4> kColumns{"time", "id", "x", "y"};

}  // namespace

std::optional<TrackScenario> readCsvMovement(const std::string& text, InputProblem& problem) {
  std::istringstream in(text);
  std::string line;
  if (!readLine(in, line)) {
    problem = {0, "no header line"};
    return std::nullopt;
  }
  const std::vector<std::string> header = fieldsOf(line);
  std::array<size_t, 4> column{};
  for (size_t c = 0; c < kColumns.size(); ++c) {
    column[c] = header.size();
    for (size_t k = 0; k < header.size(); ++k) {
      if (header[k] == kColumns[c]) column[c] = k;
    }
    if (column[c] == header.size()) {
      problem = {1, std::string("no column \"") + kColumns[c] + "\" (the header needs time, id, x and y)"};
      return std::nullopt;
    }
  }
  TrackBuilder tracks;
  for (int number = 2; readLine(in, line); ++number) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != header.size()) {
      problem = {number, std::to_string(fields.size()) + " fields where the header has " + std::to_string(header.size())};
      return std::nullopt;
    }
    std::array<double, 3> values{};
    const std::array<size_t, 3> numeric{column[0], column[2], column[3]};
    for (size_t k = 0; k < numeric.size(); ++k) {
      const std::optional<double> value = wholeNumber(fields[numeric[k]]);
      if (!value) {
        problem = {number, "\"" + fields[numeric[k]] + "\" in column " + header[numeric[k]] + " is not a number"};
        return std::nullopt;
      }
      values[k] = *value;
    }
    if (fields[column[1]].empty()) {
      problem = {number, "no id"};
      return std::nullopt;
    }
    if (!tracks.add(fields[column[1]], {values[0], values[1], values[2]}, number, problem)) return std::nullopt;
  }
  return tracks.finish(problem);
}
