// A trace's records a span of seconds at a time, so that a replay holds the seconds it works on
// and not the whole trace (a city's day is millions of reports). A first pass reads every block
// as readRecords does, with the same refusals, and marks where each block's lines lie; a span is
// then read again from the last mark before it.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <vector>

#include "core/timing.h"
#include "trace/block_lines.h"
#include "trace/trace_reader.h"

class RecordWindows {
 public:
  // Scans the blocks that follow the header (in's place). Empty optional, or BadConversion, where
  // readRecords gives them.
  static std::optional<RecordWindows> scanBlocks(std::istream& in, int nodeCount, int runTime, bool recordsAreSamples, bool heights);

  // Every node's records of seconds first to last, read from in (the trace scanned); a block that
  // ends before first keeps its last record. positionAt and heightAt of the store answer for those
  // seconds as a store of the whole trace does. Throws BadConversion when the trace no longer holds
  // what the scan found: a line missing, or any line between two marks other than it was (each
  // segment of lines a span reads from is checked whole against the scan's checksum).
  RecordStore readSpan(std::istream& in, int first, int last) const;

  int nodeCount() const { return static_cast<int>(blocks_.size()); }
  int runTime() const { return runTime_; }
  // The records of the longest block, as RecordStore::longestBlock.
  size_t longestBlock() const { return longestBlock_; }
  // The records a store of the whole trace keeps (absences before a block's first position and
  // after its last are not kept).
  size_t keptRecords() const { return keptRecords_; }

 private:
  // A line of a block: where it starts in the file, and the index of its first record; the
  // record lines from it to the next mark (or the block's end): how many, and their checksum.
  struct Mark {
    std::streamoff offset = 0;
    size_t index = 0;
    size_t lines = 0;
    std::uint64_t hash = kLineHashStart;
  };
  class SegmentCheck;
  struct Block {
    size_t length = 0;     // records, absences included
    size_t lead = 0;       // the index of its first position (length without one)
    size_t kept = 0;       // records from its first position to its last
    size_t firstMark = 0;  // its marks are marks_[firstMark] up to the next block's first
  };
  void readBlock(std::istream& in, size_t node, size_t first, size_t last, RecordStore& store) const;

  int runTime_ = 0;
  bool recordsAreSamples_ = false;  // TraceClock::recordsAreSamples
  bool heights_ = false;
  std::vector<Block> blocks_;
  std::vector<Mark> marks_;
  size_t longestBlock_ = 0;
  size_t keptRecords_ = 0;
};

// Every record of the node blocks that follow the header, read whole (the span of every second).
// Empty optional when the file ends (or its end section starts) before every block is complete,
// or for a negative count or run time. Throws BadConversion on a field that is not a number. A
// block is cut at the record of step runTime, or where its records are samples from index 0
// (TraceClock::recordsAreSamples) after runTime + 1 records. With heights, each record's fifth
// field is its height.
std::optional<RecordStore> readRecords(std::istream& in, int nodeCount, int runTime, bool recordsAreSamples, bool heights = false);
