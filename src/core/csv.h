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

// The table in the file at path; empty optional when it cannot be opened or has no header line.
std::optional<CsvTable> readCsvTable(platform::FileSystem& files, const std::string& path);
