// The one number formatter of every output file: the stream's general notation.
#pragma once

#include <string>

// General notation with the given significant digits, trailing zeros dropped, exponent notation
// outside the fixed range: 250.0 -> "250", 4.0/3 -> "1.33333", 1234.5678 -> "1234.57",
// 2e6 -> "2e+06". Exactly what a default-formatted output stream writes.
std::string formatNumber(double value, int significantDigits = 6);

// The trace's numbers: general notation with the fewest significant digits p >= 6 for which
// "%.{p}g" reads back as the same double, so every number 6 digits hold is written as
// formatNumber writes it, and every other one exactly: 250.0 -> "250", 123456.5 -> "123456.5",
// 1.0/3 -> "0.3333333333333333", 1234567000.0 -> "1.234567e+09".
std::string formatRoundTrip(double value);

// The same, with a negative zero written "0".
std::string formatNumberNoNegativeZero(double value, int significantDigits = 6);

// Fixed notation with the given decimals: 5 -> "5.000000" for 6.
std::string formatFixed(double value, int decimals);

// "1 trace", "12 traces": a count and its noun.
inline std::string countOf(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}
