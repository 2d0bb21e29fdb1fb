/*
 * Works out how many records of a trace are replayed, and converts between record indices, samples
 * and written times for both timings. TraceClock::read peeks at the timing, rewinds, and reads the
 * end section through readRunTime or readDuration, which set lastRecord_ and duration_; the const
 * methods answer from those. Ask headerProblem before the methods that take a header, since design
 * timing divides by its interval. StepClock does the step arithmetic from the header alone.
 */
#include "trace/trace_clock.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace {

// The run time of a design trace cut to the limit when one below it is given.
int cutRunTime(int traceRunTime, double runTimeLimit) {
  const double limit = std::trunc(runTimeLimit);
  if (limit == 0 || limit > traceRunTime) return traceRunTime;
  // A negative limit passes through and becomes a negative lastRecord_, which headerProblem
  // refuses; the clamp keeps the conversion to int in range.
  return limit < -2147483647.0 ? -2147483647 : static_cast<int>(limit);
}

bool isInterval(std::optional<double> interval) { return interval && *interval > 0 && std::isfinite(*interval); }

}  // namespace

TraceClock::TraceClock(Timing timing) : samples_{1}, exact_(timing == Timing::Exact) {}

std::variant<TraceClock, ClockProblem> TraceClock::read(std::istream& in, double runTimeLimit) {
  const TraceTiming peeked = readTraceTiming(in);
  // The peek may have run into the end of a short trace, and seekg does nothing on a failed
  // stream, so clear comes first.
  in.clear();
  in.seekg(0);
  TraceClock clock(peeked.timing);
  const bool complete = clock.exact_ ? clock.readDuration(in, peeked.interval, runTimeLimit) : clock.readRunTime(in, runTimeLimit);
  // readDuration returns false for a bad interval too, so this test goes first to tell it from an
  // unusable end section.
  if (clock.exact_ && !isInterval(peeked.interval)) return ClockProblem::BadInterval;
  if (!complete) return ClockProblem::Incomplete;
  return clock;
}

bool TraceClock::readRunTime(std::istream& in, double runTimeLimit) {
  const std::optional<int> runTime = ::readRunTime(in);
  if (!runTime) return false;
  lastRecord_ = cutRunTime(*runTime, runTimeLimit);
  duration_ = lastRecord_;
  return true;
}

bool TraceClock::readDuration(std::istream& in, std::optional<double> interval, double runTimeLimit) {
  if (!isInterval(interval)) return false;
  const std::optional<double> duration = ::readDuration(in);
  // The count is bounded before the limit is applied: 1000000 s at 0.5 s is refused even when a
  // limit would shorten it.
  if (!duration || *duration < 0 || *duration / *interval > kMostSamples) return false;
  samples_.interval = *interval;
  duration_ = runTimeLimit > 0 ? std::min(*duration, std::trunc(runTimeLimit)) : *duration;
  lastRecord_ = lastSampleIndex(duration_, *interval);
  return true;
}

std::vector<int> TraceClock::sampledRecords(const TraceHeader& header) const {
  std::vector<int> records;
  // Starting at -1 puts the first sample at interval - 1: interval 5 and lastRecord_ 12 give
  // records 4 and 9.
  int lastSample = -1;
  for (int t = 0; t <= lastRecord_; ++t) {
    if (t - lastSample < sampleEvery(header)) continue;
    lastSample = t;
    records.push_back(t);
  }
  return records;
}

std::string TraceClock::runTimeText() const {
  // An exact trace states its last sample's time, not its duration: 0.35 s sampled every 0.1 s
  // gives 0.3.
  return exact_ ? samples_.label(lastRecord_) : formatNumber(lastRecord_);
}

std::optional<std::string> TraceClock::headerProblem(const TraceHeader& header, int minimumNodes) const {
  if (header.nodeCount < minimumNodes) return "Invalid number of nodes\n";
  // An exact trace of a scenario without movement may hold the sample at time 0 alone.
  if (lastRecord_ < (exact_ ? 0 : 1)) return "Invalid run time\n";
  // An interval of lastRecord_ + 1 still leaves one sample, at the last record; the sum is widened
  // because lastRecord_ may be the largest int.
  if (!exact_ && (header.interval < 1 || header.interval > static_cast<long long>(lastRecord_) + 1)) {
    return "Invalid refresh interval\n";
  }
  if (!header.rangeFits) return "Invalid transmission range\n";
  return std::nullopt;
}

std::optional<int> TraceClock::snapshotRecord(bool afterConversion, bool wanted, int snapshotTime,
                                              const TraceHeader& header) const {
  if (afterConversion) return exact_ ? lastRecord_ : lastRecord_ / header.interval * header.interval - 1;
  if (!wanted) return std::nullopt;
  if (!exact_) return snapshotTime - 1;
  const double index = std::round(snapshotTime / samples_.interval);
  // Time 1 at 0.3 s rounds to index 3, which lies at 0.9 s, so no record matches; the tolerance
  // only absorbs rounding error. An index past lastRecord_ is returned as it is.
  if (std::abs(index * samples_.interval - snapshotTime) > 1e-9 * snapshotTime || index > kMostSamples) return -1;
  return static_cast<int>(index);
}

double TraceClock::recordOf(int snapshotTime) const {
  return exact_ ? static_cast<double>(snapshotTime) / samples_.interval : static_cast<double>(snapshotTime) - 1;
}

std::string TraceClock::snapshotTime(int record) const {
  return exact_ ? samples_.label(record) : std::to_string(record + 1);
}

std::string TraceClock::unsampledTime(int snapshotTime, int record) const {
  return exact_ ? formatNumber(snapshotTime) : std::to_string(record);
}

StepClock::StepClock(const TraceTiming& timing, int interval)
    : exact_(timing.timing == Timing::Exact), interval_(interval), intervalSeconds_(timing.interval.value_or(0)) {}

// Design timing samples second interval - 1 first, exact timing time 0.
std::string StepClock::label(long long step) const {
  if (exact_) return timeText(static_cast<double>(step) * intervalSeconds_);
  // With interval 5, steps 0 and 1 read 4 and 9, the records sampledRecords picks.
  return std::to_string((step + 1) * interval_ - 1);
}

double StepClock::span(long long steps) const {
  return exact_ ? static_cast<double>(steps) * intervalSeconds_ : static_cast<double>(interval_) * static_cast<double>(steps);
}
