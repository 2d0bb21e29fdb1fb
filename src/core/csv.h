// Tidy CSV: comma-separated, one header row, one observation per row. Numbers are the shortest
// text that reads back to the same double; an undefined value (not a number) is an empty field.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"

inline std::string csvNumber(double value) {
  if (!std::isfinite(value)) return "";
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A comma-separated table: its header's column names, then its rows' fields.
struct CsvTable {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// The table in text; blank lines are no rows.
CsvTable parseCsv(const std::string& text);

// Why the table in text is not whole, as a line of a message: its last line has no line end (a
// file cut short), or a row has another number of fields than the header (lines counted from 1,
// the header included). Empty optional when it is whole.
std::optional<std::string> cutProblem(const std::string& text);

enum class TableRead {
  Read,
  Missing,  // it cannot be opened, or has no header line
  Cut,      // see cutProblem
};

// The table in the file at path, when it is there and whole; how the read went, and for a cut
// table why (into *problem).
std::optional<CsvTable> readCsvTable(platform::FileSystem& files, const std::string& path, TableRead* read = nullptr,
                                     std::string* problem = nullptr);
