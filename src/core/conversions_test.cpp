#include "core/conversions.h"

#include <gtest/gtest.h>

TEST(ConvertToDouble, ReadsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"  2.5", 2.5}, {"12 13.5", 12}, {"3.7abc", 3.7}, {"-4e2", -400}, {"1001.000000", 1001}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(convertToDouble(c.text), c.value) << c.text;
}

TEST(ConvertToInt, ReadsTheLeadingInteger) {
  EXPECT_EQ(convertToInt("-5abc"), -5);
  EXPECT_EQ(convertToInt("3.7"), 3);
  EXPECT_EQ(convertToInt(" 42\r"), 42);
}

TEST(Conversions, TextWithoutANumberThrowsWithTheQuotedText) {
  for (const char* text : {"", "abc", " x1"}) {
    try {
      convertToInt(text);
      FAIL() << "no exception for '" << text << "'";
    } catch (const BadConversion& error) {
      EXPECT_EQ(std::string(error.what()), std::string("convertToDouble(\"") + text + "\")");
    }
    EXPECT_THROW(convertToDouble(text), BadConversion);
  }
}

TEST(IsExitWord, MatchesTheWordInAnyCaseOnly) {
  EXPECT_TRUE(isExitWord("eXiT"));
  EXPECT_TRUE(isExitWord("EXIT"));
  EXPECT_FALSE(isExitWord("exit "));
  EXPECT_FALSE(isExitWord("folder/exit"));
}
