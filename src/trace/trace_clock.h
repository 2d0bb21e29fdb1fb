// A trace's clock: which records it holds, which of them are samples, and how their times are
// written. Read once from the trace (its timing line, its refresh interval, its end section) and
// asked by the analysis, which never looks at the timing itself.
//
// Design timing: one record per second; a sample every interval records, from record interval - 1;
// a sample's "second" is its record, and its snapshot is named one second later.
// Exact timing: one record per sample, record k at k interval; every name shows that time.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/timing.h"
#include "trace/trace_reader.h"

// The samples' seconds of a trace known by its header alone (its timing line and intervals), as a
// summary reads the statistics files of many: the second step k's lines start with, and the
// seconds M steps span (the refresh interval stated times M).
class StepClock {
 public:
  StepClock(const TraceTiming& timing, int interval);
  std::string label(long long step) const;
  double span(long long steps) const;

 private:
  bool exact_ = false;
  long long interval_ = 0;       // design: whole seconds
  double intervalSeconds_ = 0;  // exact
};

// Why a trace's clock cannot be read.
enum class ClockProblem { BadInterval, Incomplete };

class TraceClock {
 public:
  // Reads the timing and the end section; the run time is cut to runTimeLimit when one (> 0) lies
  // below it. Throws BadConversion when a design trace's last line starts with no number.
  static std::variant<TraceClock, ClockProblem> read(std::istream& in, double runTimeLimit);

  // Whether each record is a sample, record k at k interval (exact timing), rather than a second
  // (design timing): how readRecords and the span reader cut a block.
  bool recordsAreSamples() const { return exact_; }
  // The last record replayed.
  int lastRecord() const { return lastRecord_; }
  // The seconds analysed: the run time, or an exact trace's duration up to the limit.
  double duration() const { return duration_; }
  // How the samples' times are written in the tables.
  const SampleClock& samples() const { return samples_; }
  // The text of "run_time.txt".
  std::string runTimeText() const;

  // Why the header does not fit this clock; empty when it does.
  std::optional<std::string> headerProblem(const TraceHeader& header, int minimumNodes) const;
  // Records from one sample to the next.
  int sampleEvery(const TraceHeader& header) const { return exact_ ? 1 : header.interval; }
  // The records that are samples: every interval seconds from second interval - 1 (design
  // timing); every record (exact).
  std::vector<int> sampledRecords(const TraceHeader& header) const;
  // The refresh interval the tables state.
  double statedInterval(const TraceHeader& header) const { return exact_ ? header.intervalSeconds : header.interval; }

  // The record whose snapshot is drawn: after a conversion the last sample; otherwise the one
  // --snapshot names (-1 when no record can fall on it), or none.
  std::optional<int> snapshotRecord(bool afterConversion, bool wanted, int snapshotTime, const TraceHeader& header) const;
  // The record --snapshot names, as a fraction when it falls between records.
  double recordOf(int snapshotTime) const;
  // The time in the name of record's snapshot, "graphViz_<time>.dot".
  std::string snapshotTime(int record) const;
  // How the run log names the time of a snapshot that no sample falls on.
  std::string unsampledTime(int snapshotTime, int record) const;

 private:
  explicit TraceClock(Timing timing);
  // The end section: false when the trace has none that this timing can count samples up to.
  bool readRunTime(std::istream& in, double runTimeLimit);
  bool readDuration(std::istream& in, std::optional<double> interval, double runTimeLimit);

  SampleClock samples_;
  bool exact_ = false;
  int lastRecord_ = 0;
  double duration_ = 0;
};
