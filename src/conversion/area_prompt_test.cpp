/*
 * Feeds typed answers to the area prompt from memory and checks the limits, the outcome and the
 * exact console text. Each dialogue runs through ask(), which starts from fresh state and hands
 * back all results together. The expected banner is spelled out here separately from the prompt's
 * own, so a change of wording has to be made in both places. What goes to the run log is not
 * compared.
 */
#include "conversion/area_prompt.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/conversions.h"

namespace {

const std::string kXBanner =
    "\n"
    "\t***********************************************\n"
    "\t*                                             *\n"
    "\t*             Location Generator              *\n"
    "\t*                                             *\n"
    "\t*                                             *\n"
    "\t*          Enter the x axis limit             *\n"
    "\t*                                             *\n"
    "\t*        Enter EXIT to exit to menu           *\n"
    "\t*                                             *\n"
    "\t***********************************************\n"
    "\n\n"
    "\t                   >> ";

// Searches for "x axis" and swaps one character, so the two expected banners differ in the letter
// alone.
std::string yBanner() {
  std::string text = kXBanner;
  text.replace(text.find("x axis"), 1, "y");
  return text;
}

struct Answers {
  int x, y;
  std::string console;
  AreaAnswer answer;
};

Answers ask(const std::string& input) {
  RunContext context;
  // The 77 is a marker: it must survive when x is stopped, which proves that y was not touched.
  AreaLimits limits{0, 77};
  std::istringstream in(input);
  std::ostringstream console;
  const AreaAnswer answer = askAreaLimits(context, in, console, limits);
  return {limits.x, limits.y, console.str(), answer};
}

}  // namespace

TEST(AreaPrompt, AsksXThenYUntilEachIsAWholeNumberOfAtLeastOne) {
  // The first three answers fail the digit test, "0" and "000" fail the minimum, and "007" is
  // taken as 7, hence six x banners. The last answer ends in a carriage return, which must not
  // count as part of the number.
  const Answers answers = ask("12.5\n-5\n\n0\n000\n007\n1500\r\n");
  EXPECT_EQ(answers.x, 7);
  EXPECT_EQ(answers.y, 1500);
  EXPECT_EQ(answers.console, kXBanner + "Invalid input\n" + kXBanner + "Invalid input\n" + kXBanner +
                                 "Invalid input\n" + kXBanner + "axis must be greater or equal to 1\n" +
                                 kXBanner + "axis must be greater or equal to 1\n" + kXBanner + yBanner());
}

TEST(AreaPrompt, ExitCancelsAndTheEndOfInputSaysSo) {
  const struct {
    const char* input;
    int x, y;
    AreaAnswer answer;
  } cases[] = {
      {"exit\n", -1, 77, AreaAnswer::Cancelled},  {"Exit\n", -1, 77, AreaAnswer::Cancelled},
      {"", -1, 77, AreaAnswer::NoInput},           {"10\nEXIT\n", 10, -1, AreaAnswer::Cancelled},
      {"10\n", 10, -1, AreaAnswer::NoInput},      {"10\n20\n", 10, 20, AreaAnswer::Given},
  };
  for (const auto& c : cases) {
    const Answers answers = ask(c.input);
    EXPECT_EQ(answers.x, c.x) << c.input;
    EXPECT_EQ(answers.y, c.y) << c.input;
    EXPECT_EQ(answers.answer, c.answer) << c.input;
  }
  // A trailing blank keeps "EXIT " from being the exit word, so it is refused like any other text
  // and the second line ends the dialogue.
  const Answers trailingBlank = ask("EXIT \nexit\n");
  EXPECT_EQ(trailingBlank.console, kXBanner + "Invalid input\n" + kXBanner);
}

// Eleven digits pass the digit test, so the conversion throws, and the exception leaves the prompt
// instead of causing another question.
TEST(AreaPrompt, ANumberTooLargeForAnIntegerIsABadConversion) {
  EXPECT_THROW(ask("99999999999\n"), BadConversion);
}
