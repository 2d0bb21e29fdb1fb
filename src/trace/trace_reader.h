// Reading a position trace back: its run time, its header, and the store of its records
// (trace/record_windows reads them).
// The layout: trace/trace_format.h.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/position.h"
#include "core/timing.h"

struct TraceHeader {
  int nodeCount = 0;
  int interval = 0;  // integer part of the refresh interval; 0 when an int cannot hold it
  int range = 0;     // integer part of the transmission range
  bool rangeFits = true;  // false when the range is not a number an int can hold
  double rangeMetres = 0;  // the range as written (a flag run's may have decimals), when it fits
  double areaX = 0;
  double areaY = 0;
  double intervalSeconds = 0;      // the refresh interval as written
  double originX = 0, originY = 0;  // the area's corner, from the timing line (0 without one)
  bool heights = false;             // the timing line says the records hold heights
};

struct TraceRecord {
  int node = 0;
  int step = 0;
  double x = 0;
  double y = 0;
};

// Every node's records in file order; node i's block is records[blockStart[i]] up to
// records[blockStart[i + 1] - 1]. A block keeps its records up to the one whose step equals the
// run time, and never more than the run time + 1 records (no replay second uses more).
struct RecordStore {
  std::vector<Position> records;  // where each record puts its node (its node and step are its place)
  std::vector<size_t> blockStart;  // node count + 1 entries
  // Which records say the node is absent (their x and y are 0), one entry per record; empty
  // while every record is a position.
  std::vector<bool> absent;
  // Each record's height, in a trace of heights; empty otherwise.
  std::vector<double> heights;
  // Blocks as read are kept without the absences before their first position and after their
  // last (a vehicle of a city's day is present for minutes of it): per node, the records left out
  // before the first kept, and the block's whole length. Both empty while every block is whole.
  std::vector<int> leadingAbsences;
  std::vector<int> blockLengths;

  // Appends a record of the block being read.
  void add(const TraceRecord& record, bool isAbsent);
  // Ends the block being read (from blockStart.back()): its records were added from index lead on,
  // of a block of length records in all.
  void endBlock(size_t lead, size_t length);
  // Where node stands at replay second t: record t of its block, or its last record; empty when
  // that record says the node is absent.
  std::optional<Position> positionAt(int node, int second) const;
  // The height of that record (0 in a trace without heights).
  double heightAt(int node, int second) const;
  // The records of the longest block.
  size_t longestBlock() const;
};

// The integer at the start of the trace's last line, which must follow a line holding "#".
// Empty optional when the file has no end section (an incomplete trace). Throws BadConversion
// when the last line does not start with a number.
std::optional<int> readRunTime(std::istream& in);
// The same for a trace of exact timing: its duration, a finite number; empty optional without an
// end section or for a last line that is no number.
std::optional<double> readDuration(std::istream& in);

// A trace's timing from its first three lines (exact when the third is the timing line), and its
// refresh interval as written (empty when it is no number), parsing no other field: never throws.
struct TraceTiming {
  Timing timing = Timing::Design;
  std::optional<double> interval;
};
TraceTiming readTraceTiming(std::istream& in);

// Skips the title line and reads the parameter line, and the timing line when there is one. A node count that cannot be read is 0;
// other values that are not numbers throw BadConversion. Interval and range are taken only when
// they are finite and an int holds their integer part (see interval, rangeFits).
TraceHeader readTraceHeader(std::istream& in);

