// Line splitting shared by every reader.
#include "core/lines.h"

#include <gtest/gtest.h>

#include <sstream>

// Checks how words, separated fields and line ends are cut, with the empty and blank inputs where
// the splitters differ: splitWords gives no words for an empty text, splitFields one empty field.
TEST(Lines, WordsAreRunsBetweenBlanksAndTabs) {
  const struct {
    const char* text;
    std::vector<std::string_view> words;
  } cases[] = {{"a \tb ", {"a", "b"}}, {"", {}}, {" \t ", {}}, {"$node_(0) set X_ 5.0", {"$node_(0)", "set", "X_", "5.0"}}};
  for (const auto& c : cases) EXPECT_EQ(splitWords(c.text), c.words) << c.text;
}

TEST(Lines, FieldsLieBetweenSeparatorsWithTheirBlanksTrimmed) {
  EXPECT_EQ(splitFields("1, 2,,3 ", ','), (std::vector<std::string>{"1", "2", "", "3"}));
  EXPECT_EQ(splitFields("", ','), (std::vector<std::string>{""}));
  EXPECT_EQ(splitFields("150, 0, 0, 0h0m5s", ','), (std::vector<std::string>{"150", "0", "0", "0h0m5s"}));
}

TEST(Lines, CarriageReturnsOfWindowsLineEndsAreDropped) {
  // Mixes both line ends in one stream; the final read must fail and not deliver an empty third
  // line.
  std::istringstream in("one\r\ntwo\n");
  std::string line;
  ASSERT_TRUE(readLine(in, line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(readLine(in, line));
  EXPECT_EQ(line, "two");
  EXPECT_FALSE(readLine(in, line));
}
