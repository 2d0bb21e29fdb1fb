// General-notation number text through printf's %g, which output streams use as well.
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

std::string formatNumber(double value, int significantDigits) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, value);
  return std::string(buffer, static_cast<size_t>(length));
}

namespace {

// The significant digits of the shortest text that reads back as value.
int shortestDigits(double value) {
  char text[64];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  std::string digits;
  for (const char* c = text; c != end && *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  const size_t first = digits.find_first_not_of('0'), last = digits.find_last_not_of('0');
  return first == std::string::npos ? 1 : static_cast<int>(last - first + 1);
}

}  // namespace

std::string formatRoundTrip(double value) {
  if (!std::isfinite(value)) return formatNumber(value);
  // The shortest text that reads back has d significant digits, so "%.{d}g" (the nearest d-digit
  // decimal) reads back too, and no fewer digits can: d, or 6 when 6 already hold the value.
  const int digits = std::max(6, shortestDigits(value));
  char text[64];
  const char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
  return std::string(static_cast<const char*>(text), end);
}

std::string formatNumberNoNegativeZero(double value, int significantDigits) {
  return formatNumber(value == 0.0 ? 0.0 : value, significantDigits);
}

std::string formatFixed(double value, int decimals) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<size_t>(length));
}
