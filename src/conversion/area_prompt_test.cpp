#include "conversion/area_prompt.h"

#include <gtest/gtest.h>

#include <sstream>

#include "driver/conversions.h"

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

std::string yBanner() {
  std::string text = kXBanner;
  text.replace(text.find("x axis"), 1, "y");
  return text;
}

struct Answers {
  int x, y;
  std::string console;
};

Answers ask(const std::string& input) {
  RunContext context;
  context.areaLimitY = 77;
  std::istringstream in(input);
  std::ostringstream console;
  askAreaLimits(context, in, console);
  return {context.areaLimitX, context.areaLimitY, console.str()};
}

}  // namespace

TEST(AreaPrompt, AsksXThenYUntilEachIsAWholeNumberOfAtLeastOne) {
  const Answers answers = ask("12.5\n-5\n\n0\n000\n007\n1500\r\n");
  EXPECT_EQ(answers.x, 7);
  EXPECT_EQ(answers.y, 1500);
  EXPECT_EQ(answers.console, kXBanner + "Invalid input\n" + kXBanner + "Invalid input\n" + kXBanner +
                                 "Invalid input\n" + kXBanner + "axis must be greater or equal to 1\n" +
                                 kXBanner + "axis must be greater or equal to 1\n" + kXBanner + yBanner());
}

TEST(AreaPrompt, ExitOrTheEndOfInputCancels) {
  const struct {
    const char* input;
    int x, y;
  } cases[] = {
      {"exit\n", -1, 77}, {"Exit\n", -1, 77}, {"", -1, 77}, {"10\nEXIT\n", 10, -1}, {"10\n", 10, -1},
  };
  for (const auto& c : cases) {
    const Answers answers = ask(c.input);
    EXPECT_EQ(answers.x, c.x) << c.input;
    EXPECT_EQ(answers.y, c.y) << c.input;
  }
  const Answers trailingBlank = ask("EXIT \nexit\n");
  EXPECT_EQ(trailingBlank.console, kXBanner + "Invalid input\n" + kXBanner);
}

TEST(AreaPrompt, ANumberTooLargeForAnIntegerIsABadConversion) {
  EXPECT_THROW(ask("99999999999\n"), BadConversion);
}
