// General-notation number text through printf's %g, which output streams use as well.
#include "core/number_text.h"

#include <cstdio>

std::string formatNumber(double value, int significantDigits) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, value);
  return std::string(buffer, static_cast<size_t>(length));
}

std::string formatNumberNoNegativeZero(double value, int significantDigits) {
  return formatNumber(value == 0.0 ? 0.0 : value, significantDigits);
}

std::string formatFixed(double value, int decimals) {
  char buffer[400];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return std::string(buffer, static_cast<size_t>(length));
}
