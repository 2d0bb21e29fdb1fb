// The activity file, one "start" or "stop" line at a time.
#include "scenario/activity_reader.h"

#include <cmath>

#include <re2/re2.h>

#include "core/conversions.h"
#include "core/lines.h"

// Builds each node's presence by matching lines against one pattern and applying starts and stops
// in file order, dropping an event that does not fit the node's spans so far.
std::map<long long, NodePresence> readActivity(std::istream& in) {
  static const RE2 line(R"(\s*\$ns_\s+at\s+(\S+)\s+"\$g\((\d+)\)\s+(start|stop)\".*)");
  std::map<long long, NodePresence> spans;
  std::string text, time, node, what;
  while (readLine(in, text)) {
    if (!RE2::FullMatch(text, line, &time, &node, &what)) continue;
    const std::optional<double> at = wholeNumber(time);
    const std::optional<double> number = wholeNumber(node);
    // The bound keeps the cast to long long below within range.
    if (!at || !number || *number > 1e15) continue;
    NodePresence& of = spans[static_cast<long long>(*number)];
    const std::vector<PresenceSpan>& known = of.spans();
    // An infinite stop marks a span still open, so a repeated start or a stray stop changes
    // nothing.
    const bool open = !known.empty() && std::isinf(known.back().stop);
    if (what == "start" && (known.empty() || (!open && *at >= known.back().stop))) {
      of.add({*at, INFINITY});
    } else if (what == "stop" && open && *at >= known.back().start) {
      of.stopAt(*at);
    }
  }
  return spans;
}
