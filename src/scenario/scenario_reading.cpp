// What scenarios state of themselves, read from their companions.
#include "scenario/scenario_reading.h"

#include "core/conversions.h"
#include "core/lines.h"

std::optional<double> statedDuration(const StatedBounds& stated, std::string& problem) {
  const std::optional<double> seconds = stated.duration ? wholeNumber(*stated.duration) : std::nullopt;
  // Zero, negative and unreadable durations fail alike. So does a missing one, which the message
  // quotes as "".
  if (seconds && *seconds > 0) return seconds;
  problem = stated.durationFile + ": the stated duration \"" + stated.duration.value_or("") + "\" is not a positive number\n";
  return std::nullopt;
}

StatedBounds readSimulationParameters(std::istream& in, const std::string& path) {
  StatedBounds stated;
  std::string line;
  while (readLine(in, line)) {
    const std::vector<std::string_view> words = splitWords(line);
    // Three words are required before words[2] is touched; further words are ignored. When a key
    // is set twice, the later line wins.
    if (words.size() < 3 || words[0] != "set") continue;
    if (words[1] == "val(duration)") {
      // Copied into a string of its own, because the words are views and the line is overwritten
      // by the next read.
      stated.duration = std::string(words[2]);
      stated.durationFile = path;
    }
    if (words[1] == "val(x)") stated.maxX = wholeNumber(words[2]);
    if (words[1] == "val(y)") stated.maxY = wholeNumber(words[2]);
  }
  return stated;
}
