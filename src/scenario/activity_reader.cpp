// The activity file, one "start" or "stop" line at a time.
#include "scenario/activity_reader.h"

#include <cmath>
#include <limits>

#include <re2/re2.h>

#include "core/conversions.h"
#include "core/lines.h"

std::map<long long, std::vector<PresenceSpan>> readActivity(std::istream& in) {
  static const RE2 line(R"(\s*\$ns_\s+at\s+(\S+)\s+"\$g\((\d+)\)\s+(start|stop)\".*)");
  std::map<long long, std::vector<PresenceSpan>> spans;
  std::string text, time, node, what;
  while (readLine(in, text)) {
    if (!RE2::FullMatch(text, line, &time, &node, &what)) continue;
    const std::optional<double> at = wholeNumber(time);
    const std::optional<double> number = wholeNumber(node);
    if (!at || !number || *number > 1e15) continue;
    std::vector<PresenceSpan>& of = spans[static_cast<long long>(*number)];
    if (what == "start") {
      of.push_back({*at, std::numeric_limits<double>::infinity()});
    } else if (!of.empty() && std::isinf(of.back().stop) && *at >= of.back().start) {
      of.back().stop = *at;
    }
  }
  return spans;
}
