// General-notation number text through printf's %g, which output streams use as well.
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string formatNumber(double value, int significantDigits) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, value);
  return std::string(buffer, static_cast<size_t>(length));
}

namespace {

bool readsBackAs(const std::string& text, double value) { return std::strtod(text.c_str(), nullptr) == value; }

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
  const std::string six = formatNumber(value);
  if (!std::isfinite(value) || readsBackAs(six, value)) return six;
  for (int digits = std::max(7, shortestDigits(value)); digits < 17; ++digits) {
    const std::string text = formatNumber(value, digits);
    if (readsBackAs(text, value)) return text;
  }
  return formatNumber(value, 17);
}

std::string formatNumberNoNegativeZero(double value, int significantDigits) {
  return formatNumber(value == 0.0 ? 0.0 : value, significantDigits);
}

std::string formatFixed(double value, int decimals) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<size_t>(length));
}
