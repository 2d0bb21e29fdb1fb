// The transmission ranges of a run, one type from the flags or the command file to the links.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/number_text.h"

// The farthest a range may reach and an area span, in metres (a station's place and range too).
inline constexpr long long kMaxRangeMetres = 1000000;
inline constexpr long long kMaxAreaMetres = 1000000000;

struct Ranges {
  // In metres. The first is the range of the trace and of the text statistics files; each one adds its
  // rows to the tidy tables. An analysis of an existing trace takes the trace's own range first.
  std::vector<double> metres;
  // The run named its ranges (a command file always does). A flag run without --range links a
  // scenario that states its own range (a CORE XML wireless network) within that one, analyses a
  // trace at its own, and measures again the ranges of the tables an earlier analysis left.
  bool given = true;

  // The range a scenario's nodes are linked within: its own when it states one and the run gave
  // none, else the first.
  double forScenario(std::optional<double> own) const {
    return !given && own ? *own : metres.front();
  }
  // The ranges after the first.
  std::vector<double> further() const {
    return metres.size() < 2 ? std::vector<double>{} : std::vector<double>(metres.begin() + 1, metres.end());
  }
};

// A range in whole metres as the analyses take it: its integer part, held within what an int holds.
inline int wholeMetres(double metres) {
  if (metres != metres) return 0;  // not a number
  return static_cast<int>(std::clamp(metres, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// One range of a run as the analysis links and names it.
struct RangeRun {
  double reach = 0;      // metres: nodes at most this far apart are linked
  std::string text;      // as the tables write it
  int wholeMetres = 0;   // as the run log's header line states it
  size_t index = 0;      // its place among the run's ranges
  // The run's first range: the text statistics files are of it; the others add rows to the tidy tables.
  bool first() const { return index == 0; }
};

// A range as the tables write it: whole metres as an integer, a flag run's decimals as the
// shortest text that reads back ("1.5").
inline std::string metresText(double metres) {
  if (metres == std::floor(metres) && std::abs(metres) < 1e15) return std::to_string(static_cast<long long>(metres));
  return formatRoundTrip(metres);
}

// A range of a run: a flag run's as given (decimals), a command file's in whole metres.
inline RangeRun rangeRunOf(double metres, size_t index, bool decimals) {
  const int whole = wholeMetres(metres);
  if (!decimals) return RangeRun{static_cast<double>(whole), std::to_string(whole), whole, index};
  return RangeRun{metres, metresText(metres), whole, index};
}
