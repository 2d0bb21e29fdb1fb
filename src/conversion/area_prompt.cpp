// The area limits prompt.
#include "conversion/area_prompt.h"

#include <string>

#include "core/conversions.h"
#include "core/lines.h"

namespace {

const char* const kFrame = "\t***********************************************\n";
const char* const kBlank = "\t*                                             *\n";

// The axis is a single character, so the right-hand frame stays in line for either letter.
std::string banner(char axis) {
  return std::string("\n") + kFrame + kBlank + "\t*             Location Generator              *\n" + kBlank +
         kBlank + "\t*          Enter the " + axis + " axis limit             *\n" + kBlank +
         "\t*        Enter EXIT to exit to menu           *\n" + kBlank + kFrame + "\n\n" +
         "\t                   >> ";
}

// The flush matters because the prompt ends without a line break and the program then waits for an
// answer.
void say(RunContext& context, std::ostream& console, const std::string& text) {
  console << text << std::flush;
  context.runLog << text;
}

// Refuses an empty text, a sign, a point or a blank, so convertToInt sees digits alone. The size
// of the number is not checked here.
bool isDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// Asks for one limit until it is valid; -1 when stopped, with noInput set at the end of input.
int askLimit(RunContext& context, std::istream& in, std::ostream& console, char axis, bool& noInput) {
  for (;;) {
    say(context, console, banner(axis));
    std::string answer;
    noInput = !readLine(in, answer);
    if (noInput || isExitWord(answer)) {
      context.clearConsole();
      return -1;
    }
    // Clearing comes before the checks, so that an error message is written after it and stands
    // above the repeated banner.
    context.clearConsole();
    if (!isDigits(answer)) {
      say(context, console, "Invalid input\n");
      continue;
    }
    // Leading zeros are accepted: "007" gives 7, while "000" passes the digit test and is turned
    // down as 0.
    const int limit = convertToInt(answer);
    if (limit >= 1) return limit;
    say(context, console, "axis must be greater or equal to 1\n");
  }
}

}  // namespace

AreaAnswer askAreaLimits(RunContext& context, std::istream& in, std::ostream& console, AreaLimits& limits) {
  bool noInput = false;
  limits.x = askLimit(context, in, console, 'x', noInput);
  if (limits.x != -1) limits.y = askLimit(context, in, console, 'y', noInput);
  // Tested before the limits, because both ways of stopping leave -1: "10" followed by the end of
  // input gives x 10, y -1 and NoInput. When x was stopped, y still holds the caller's value.
  if (noInput) return AreaAnswer::NoInput;
  return limits.x == -1 || limits.y == -1 ? AreaAnswer::Cancelled : AreaAnswer::Given;
}
