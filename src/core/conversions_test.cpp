/*
 * Pins down how number texts are read and how a failed read shows. convertToDouble, convertToInt,
 * leadingDouble and leadingInt throw BadConversion, wholeNumber gives an empty optional, and
 * leadingWholeNumber falls back to 0. The tables stream their text into the check, so a failure
 * names its row.
 */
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
  // The carriage return left by a Windows line end counts as trailing text.
  EXPECT_EQ(convertToInt(" 42\r"), 42);
}

TEST(Conversions, TextWithoutANumberThrowsWithTheQuotedText) {
  for (const char* text : {"", "abc", " x1"}) {
    try {
      convertToInt(text);
      // FAIL returns from the test, so the texts after the first one that does not throw go
      // untried.
      FAIL() << "no exception for '" << text << "'";
    } catch (const BadConversion& error) {
      // convertToInt threw here, yet its message carries the convertToDouble prefix.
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

TEST(NumberReaders, LeadingWholeNumbersAreSignAndDigits) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"1250.75\"/>", 1250}, {"  -20.9", -20}, {"200}", 200}, {"x1", 0}, {"", 0}, {"+7", 7}};
  for (const auto& c : cases) EXPECT_EQ(leadingWholeNumber(c.text), c.value) << c.text;
}

TEST(NumberReaders, AWholeNumberIsTheWholeWordAndFinite) {
  const struct {
    const char* word;
    std::optional<double> value;
  } cases[] = {{"15", 15},      {"0.5", 0.5},     {"+2", 2},           {"1e3", 1000},        {"-4", -4},
               {"5;", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"inf", std::nullopt},
               {"1e999", std::nullopt}, {"nan", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(wholeNumber(c.word), c.value) << c.word;
}

TEST(NumberReaders, ALeadingNumberIsReadAsTheConversionReadsIt) {
  EXPECT_EQ(leadingDouble("3.7abc"), 3.7);
  EXPECT_EQ(leadingInt("3.7"), 3);
  EXPECT_EQ(leadingInt("-5x"), -5);
  EXPECT_EQ(leadingDouble(".5"), 0.5);
  EXPECT_THROW(leadingDouble("abc"), BadConversion);
  EXPECT_THROW(leadingInt(""), BadConversion);
}
