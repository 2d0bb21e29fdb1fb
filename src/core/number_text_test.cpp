/*
 * Holds the number formatters to tables of values beside their expected text, covering rounding to
 * the digits asked for, the switch to exponent notation and the sign of zero. The round-trip table
 * is also read back with strtod, so its spelling and its exactness are checked apart.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <limits>

TEST(FormatNumber, WritesGeneralNotation) {
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {250.0, 6, "250"},        {0.5, 6, "0.5"},          {4.0 / 3, 6, "1.33333"},
      {1234.5678, 6, "1234.57"}, {1e6, 6, "1e+06"},       {123456.0, 6, "123456"},
      {0.0001, 6, "0.0001"},    {0.00001, 6, "1e-05"},    {4.0 / 3, 3, "1.33"},
      {0.5, 3, "0.5"},          {-0.0, 6, "-0"},          {1.0 / 0.0, 6, "inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value, c.digits), c.text) << c.value;
}

// The second value checks that a negative number other than zero keeps its sign.
TEST(FormatNumber, CanDropTheSignOfZero) {
  EXPECT_EQ(formatNumberNoNegativeZero(-0.0), "0");
  EXPECT_EQ(formatNumberNoNegativeZero(-0.25), "-0.25");
}

TEST(NumberText, TraceNumbersAreExactWithAtLeastSixDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {250.0, "250"},          {4.0 / 3, "1.3333333333333333"}, {123456.5, "123456.5"},
      {500123.25, "500123.25"}, {5500000.123, "5500000.123"},    {2e6, "2e+06"},
      {1234567000.0, "1.234567e+09"}, {0.1, "0.1"},           {-0.0, "-0"},
      {1e-7, "1e-07"},         {451.8019, "451.8019"},          {12.3456789012345, "12.3456789012345"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatRoundTrip(c.value), c.text) << c.text;
    // Equality cannot tell -0.0 from 0.0, so the sign of zero rests on the text check above.
    EXPECT_EQ(std::strtod(formatRoundTrip(c.value).c_str(), nullptr), c.value) << c.text;
  }
}
