// Tidy CSV: comma-separated, one header row, one observation per row. Numbers are the shortest
// text that reads back to the same double; an undefined value (not a number) is an empty field.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

inline std::string csvNumber(double value) {
  if (!std::isfinite(value)) return "";
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}
