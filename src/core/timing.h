// The two ways a run maps the scenario's time to samples.
//
// Design: the trace holds one record per second from second 1, in which a node's events take
// effect from the whole second after them; sample "second" t shows the record of step t + 1.
// Exact: the trace holds one record per sample, at t = 0, Δ, 2Δ, ... exactly where the scenario
// puts each node then; a sample's second is its t.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"

enum class Timing { Design, Exact };

inline std::optional<Timing> timingOfWord(std::string_view word) {
  if (word == "exact") return Timing::Exact;
  if (word == "design") return Timing::Design;
  return std::nullopt;
}

// How a sample's time is written: k Δ with at most 12 significant digits, so that 3 × 0.1 is
// "0.3".
inline std::string timeText(double seconds) { return formatNumber(seconds, 12); }

// The most samples a trace of exact timing holds, as a design trace holds at most a million seconds.
inline constexpr double kMostSamples = 1000000;

// How far a sample's time k × interval may lie from a time a scenario states and still be that time:
// a billionth of the interval.
inline double sampleSlack(double interval) { return 1e-9 * interval; }

// The index of the last sample of 0, interval, 2 interval, ... up to end (a sample within a
// billionth of an interval of end counts as reaching it).
inline int lastSampleIndex(double end, double interval) { return static_cast<int>(std::floor(end / interval + 1e-9)); }

// How the records a replay reads map to seconds: record k is the time k interval (design timing's
// interval is 1: record t is second t; exact timing's the samples' interval), and a record is
// labelled in the tables by that time (a whole second as its integer).
struct SampleClock {
  double interval = 1;  // seconds from one record to the next
  double origin = 0;    // the seconds of record 0 (a recorded trace's first time)

  double seconds(int record) const { return origin == 0 ? record * interval : origin + record * interval; }
  std::string label(int record) const { return timeText(seconds(record)); }
};
