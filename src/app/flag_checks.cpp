// The flags' checks and the tool's words for a flag that is wrong.
#include "app/flag_checks.h"

#include <algorithm>
#include <cmath>

#include "app/entry.h"
#include "core/conversions.h"
#include "core/number_text.h"

// Builds the CLI11 validators for flag values and turns CLI11's parse errors into the tool's own
// lines. A validator answers an empty string to accept a value and a message to refuse it, which
// CLI11 throws as a parse error. parseOwnCommand ties the parts together: it parses, runs the
// caller's check, and on failure asks unknownFlagLine or repeatedFlagLine for a line, falling back
// to CLI11's words and the help.
std::string wholeText(long long value) { return std::to_string(value); }

CLI::Validator wholeIn(const std::string& unit, long long low, long long high) {
  // The bounds and the unit are captured by value because the validator runs during the parse,
  // after this function has returned.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<double> value = wholeNumber(text);
        // The range is tested before the cast below, so the cast cannot overflow. 2.5 fails the
        // floor test, and a NaN fails the comparisons.
        if (value && *value == std::floor(*value) && *value >= static_cast<double>(low) && *value <= static_cast<double>(high)) {
          // CLI11 keeps this rewriting when the validator is attached with transform; check works
          // on a copy and drops it.
          text = std::to_string(static_cast<long long>(*value));
          return "";
        }
        return text + " is not a whole number of " + unit + " from " + wholeText(low) + " to " + wholeText(high);
      },
      "");
}

CLI::Validator metresFrom(double low, long long high) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<double> value = wholeNumber(text);
        if (value && *value >= low && *value <= static_cast<double>(high)) return "";
        return text + " is not a range in metres from " + formatNumber(low) + " to " + wholeText(high);
      },
      "");
}

CLI::Validator positiveUpTo(const std::string& unit, long long high) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<double> value = wholeNumber(text);
        if (value && *value > 0 && *value <= static_cast<double>(high)) return "";
        return text + " is not a number of " + unit + " above 0 and up to " + wholeText(high);
      },
      "");
}

CLI::Validator numberIn(const std::string& what, double low, bool lowIncluded, double high) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<double> value = wholeNumber(text);
        // With low 0, a value of 0 passes when lowIncluded is true and fails otherwise. The
        // message is built from what alone, so the caller's words must state the same bounds as
        // low and high.
        if (value && (lowIncluded ? *value >= low : *value > low) && *value <= high) return "";
        return text + " is not " + what;
      },
      "");
}

CLI::Validator secondsFromZero(long long high) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const std::optional<double> value = wholeNumber(text);
        if (value && *value >= 0 && *value <= static_cast<double>(high)) return "";
        return text + " is not a number of seconds from 0 to " + wholeText(high);
      },
      "");
}

std::optional<std::string> unknownFlagLine(const CLI::App& command, const std::string& name,
                                           const std::vector<std::string>& arguments) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options()) {
    // CLI11 gives long names without their dashes; they are put back to match the arguments as
    // typed.
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  }
  for (const std::string& argument : arguments) {
    if (argument.size() < 2 || argument[0] != '-') continue;
    // "--range=100" is cut to "--range"; without an equals sign find gives npos and the whole
    // argument is kept.
    const std::string flag = argument.substr(0, argument.find('='));
    // Short names are not collected above, so -h is let through by itself.
    if (std::find(names.begin(), names.end(), flag) != names.end() || flag == "-h") continue;
    const std::optional<std::string> nearest = nearestWord(flag, names);
    return flag + " is not a flag of " + name + (nearest ? "; did you mean " + *nearest + "?" : "; manetstat " + name + " --help lists them");
  }
  return std::nullopt;
}

std::optional<std::string> repeatedFlagLine(const CLI::ParseError& error) {
  const std::string what = error.what();
  // This leans on CLI11's exact wording: if that changes, the result is empty and the caller
  // prints CLI11's message with the help. In "--range-by-type: At Most 1 required but received 2"
  // the colon is at 15, which leaves the flag before it and "2" after the phrase.
  const size_t colon = what.find(": At Most 1 required but received ");
  if (colon == std::string::npos || what.rfind("--", 0) != 0) return std::nullopt;
  const std::string flag = what.substr(0, colon);
  return flag + " is given " + what.substr(colon + std::string(": At Most 1 required but received ").size()) +
         " times; give it once" + (flag == "--range-by-type" ? " with every TYPE=METRES pair (bus=400,car=200)" : "");
}

std::optional<int> parseOwnCommand(CLI::App& app, const std::string& name, const std::vector<std::string>& arguments,
                                   std::ostream& out, std::ostream& errors, const std::function<void()>& check) {
  // Stopping one short of rend() leaves out the command's name, so arguments must not be empty:
  // {"plan", "a", "--quiet"} becomes {"--quiet", "a"}.
  std::vector<std::string> words(arguments.rbegin(), arguments.rend() - 1);  // CLI11 takes them reversed
  try {
    app.parse(words);
    // Inside the try, so that an error check throws is reported like one from the parse.
    check();
  } catch (const CLI::CallForHelp&) {
    // CallForHelp and ExtrasError both derive from ParseError, so their handlers must stand before
    // the general one.
    out << app.help();
    return 0;
  } catch (const CLI::ExtrasError& error) {
    // The original arguments are searched, since CLI11 consumes words as it parses.
    const std::optional<std::string> line = unknownFlagLine(app, name, arguments);
    errors << "manetstat " << name << ": " << (line ? *line : error.what()) << "\n";
    if (!line) errors << app.help();
    return 1;
  } catch (const CLI::ParseError& error) {
    const std::optional<std::string> repeated = repeatedFlagLine(error);
    errors << "manetstat " << name << ": " << (repeated ? *repeated : error.what()) << "\n";
    if (!repeated) errors << app.help();
    return 1;
  }
  return std::nullopt;
}
