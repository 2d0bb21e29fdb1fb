#include "core/number_text.h"

#include <gtest/gtest.h>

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

TEST(FormatNumber, CanDropTheSignOfZero) {
  EXPECT_EQ(formatNumberNoNegativeZero(-0.0), "0");
  EXPECT_EQ(formatNumberNoNegativeZero(-0.25), "-0.25");
}
