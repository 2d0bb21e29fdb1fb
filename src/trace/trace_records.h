// A trace's records as its readers take them (the replay, sampled edges, playback pages): the
// whole trace while it holds at most a budget of records, else spans of seconds read again from
// the trace as the reader reaches them, so that a city's day is read holding a few spans, never the
// whole trace. The run's stations follow the trace's nodes in every span.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "core/radio_settings.h"
#include "trace/record_windows.h"
#include "trace/trace_reader.h"

class TraceRecords {
 public:
  // Records read whole (a trace read whole elsewhere, and the tests).
  explicit TraceRecords(RecordStore whole);
  // The trace in, scanned: read whole now when it keeps at most budget records, else a span at a
  // time, each of about a third of the budget (at most three are held: the two read last, kept
  // for the threads that come to them, and one a thread still works on).
  TraceRecords(std::unique_ptr<std::istream> trace, RecordWindows windows, size_t budget);

  // Adds each station as a node after the trace's: one record, present throughout (with its height
  // in a trace of heights).
  void addStations(const std::vector<Station>& stations, bool heights);

  // The seconds a span should hold at most: the run's whole length for records held whole, else
  // the seconds that keep a third of the budget on average (at least 2).
  int spanSeconds() const { return spanSeconds_; }
  // The records of seconds first to last; the same store as long as the span held covers them.
  // Safe from several threads.
  std::shared_ptr<const RecordStore> heldSpan(int first, int last) const;
  // The records of second, for a reader that takes the seconds in order up to last: a span held
  // that covers second, else one read from second on, as far as a span goes.
  std::shared_ptr<const RecordStore> spanAhead(int second, int last) const;
  // The records of the longest block.
  size_t longestBlock() const { return longestBlock_; }

 private:
  struct Held {
    int first = 0;
    int last = 0;
    std::shared_ptr<const RecordStore> records;
  };
  // A span held that covers seconds first to last, or none.
  std::shared_ptr<const RecordStore> covering(int first, int last) const;
  // The span of seconds from to to, read unless one that covers first to last was read meanwhile.
  std::shared_ptr<const RecordStore> read(int first, int last, int from, int to) const;

  std::shared_ptr<RecordStore> whole_;   // the records held whole, or none
  std::unique_ptr<std::istream> trace_;  // else the trace the spans are read from
  std::optional<RecordWindows> windows_;
  size_t longestBlock_ = 0;
  int spanSeconds_ = 0;
  std::vector<Station> stations_;
  bool heights_ = false;
  mutable std::mutex readMutex_;  // the trace's reader
  mutable std::mutex heldMutex_;  // held_
  mutable std::vector<Held> held_;  // the spans read last, newest last
};
