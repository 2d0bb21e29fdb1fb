// The record lines of one node's block as they are read, shared by the readers of a whole trace
// and of a span of its seconds: each line with the records it stands for, never past the cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

#include "trace/trace_reader.h"

// A record as read: whether it says its node is absent (in exact timing, "-" in place of x and y),
// at how many consecutive samples, and its height.
struct ParsedRecord {
  TraceRecord record;
  bool absent = false;
  int samples = 1;
  double height = 0;
};

enum class BlockEnd { Closed, Cut, Incomplete };

// Told of every record line a BlockLines reads: its text and the index of its first record.
class LineWatcher {
 public:
  virtual ~LineWatcher() = default;
  virtual void seen(const std::string& line, size_t first) = 0;
};

// FNV-1a over text and a line end, continued from hash (a checksum of lines, not a secret).
std::uint64_t hashLine(std::uint64_t hash, const std::string& text);
inline constexpr std::uint64_t kLineHashStart = 14695981039346656037ULL;

class BlockLines {
 public:
  // Reads from in's place; index is the record the next line holds first (0 at a block's start).
  // A block is cut at the record of step runTime, or in exact timing after runTime + 1 records.
  BlockLines(std::istream& in, int runTime, bool exact, bool heights, size_t index = 0);

  // Reads the next record line; false at the block's end, which blockEnd() then says (and on every
  // call after it, reading nothing more). Throws BadConversion on a field that is not a number.
  bool nextLine();

  // Tells watcher of every record line read from now on (nullptr: nobody).
  void watch(LineWatcher* watcher) { watcher_ = watcher; }

  // Asks nextLine() to note where the line it reads starts (a stream offset, as tellg gives).
  void noteOffset() { notesOffset_ = true; }
  std::streamoff lineOffset() const { return offset_; }

  const ParsedRecord& parsedLine() const { return parsed_; }
  const std::string& lineText() const { return line_; }
  size_t lineFirst() const { return first_; }   // the index of the line's first record
  size_t lineRecords() const { return count_; }   // the records it stands for (0 past the cut's length)
  size_t blockLength() const { return index_; }  // the records read so far, from the block's start
  BlockEnd blockEnd() const { return end_; }
  bool hasHeights() const { return heights_; }

 private:
  std::istream& in_;
  const int runTime_;
  const bool exact_;
  const bool heights_;
  const size_t limit_;  // runTime + 1 records
  size_t index_;
  std::string line_;
  ParsedRecord parsed_;
  size_t first_ = 0;
  size_t count_ = 0;
  bool cut_ = false;
  bool notesOffset_ = false;
  std::streamoff offset_ = -1;
  BlockEnd end_ = BlockEnd::Incomplete;
  LineWatcher* watcher_ = nullptr;
  bool ended_ = false;
};

// The records a span of a block kept: from index lead (the block's length read when none is).
struct KeptSpan {
  size_t lead = 0;
  size_t kept = 0;
};

// Adds to store the records of lines' block with indices from to last: from its first position on,
// absences stored only between two positions. Stops at the first line past last, or at the block's
// end.
KeptSpan keepRecords(BlockLines& lines, size_t from, size_t last, RecordStore& store);

// Skips the lines of a block after its cut, up to and including its closing line; false when the
// trace ends first.
bool skipToClosingLine(std::istream& in);
