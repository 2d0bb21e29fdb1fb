// A block's record lines, and the records of a span of them kept in a store.
#include "trace/block_lines.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/conversions.h"
#include "core/lines.h"
#include "trace/trace_format.h"

namespace {

// The samples of a line of absences: the count after its dashes, or 1 without one.
int absentSamples(const std::vector<std::string_view>& fields, bool heights) {
  // A line of absences reads node, step, then a dash for each coordinate, so the count is the
  // fifth field, or the sixth when heights add a third dash.
  const size_t at = heights ? 5 : 4;
  if (fields.size() <= at) return 1;
  const int samples = leadingInt(fields[at]);
  // A count of zero or less is refused, since nextLine() casts it to size_t, where a negative one
  // would become huge.
  if (samples < 1) throw BadConversion("Not a count of samples: \"" + std::string(fields[at]) + "\"", std::string(fields[at]));
  return samples;
}

ParsedRecord parseRecord(const std::string& line, bool exact, bool heights) {
  const std::vector<std::string_view> fields = splitWords(line);
  // A field past the line's end reads as empty text instead of indexing out of bounds.
  const auto field = [&](size_t k) { return k < fields.size() ? fields[k] : std::string_view(); };
  // The dash counts as absence in exact timing alone; otherwise it goes to leadingDouble like any
  // other text.
  const bool absent = exact && field(2) == trace_format::kAbsent;
  const TraceRecord record{leadingInt(field(0)), leadingInt(field(1)), absent ? 0 : leadingDouble(field(2)),
                           absent ? 0 : leadingDouble(field(3))};
  return {record, absent, absent ? absentSamples(fields, heights) : 1, heights && !absent ? leadingDouble(field(4)) : 0};
}

bool isClosingLine(const std::string& line) { return line.find(trace_format::kClosingWord) != std::string::npos; }
bool isEndSection(const std::string& line) { return !line.empty() && line[0] == trace_format::kEndSection[0]; }

}  // namespace

std::uint64_t hashLine(std::uint64_t hash, const std::string& text) {
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  // Going through unsigned char keeps bytes above 127 from being sign-extended into the upper bits
  // of the hash.
  for (const unsigned char c : text) hash = (hash ^ c) * kPrime;
  return (hash ^ static_cast<unsigned char>('\n')) * kPrime;
}

BlockLines::BlockLines(std::istream& in, int runTime, bool exact, bool heights, size_t index)
    : in_(in), runTime_(runTime), exact_(exact), heights_(heights), limit_(static_cast<size_t>(runTime) + 1), index_(index) {}

bool BlockLines::nextLine() {
  if (ended_) return false;  // asked again after the end: nothing past it is read
  // Set before reading and cleared once a record line is complete, so every other way out, a
  // thrown BadConversion included, leaves the block ended.
  ended_ = true;
  if (cut_) {
    end_ = BlockEnd::Cut;
    return false;
  }
  for (;;) {
    // Taken again for each blank line skipped, so the offset kept is the record line's own.
    if (notesOffset_) offset_ = in_.tellg();
    if (!readLine(in_, line_)) break;
    if (line_.empty() && index_ == 0) continue;
    if (isEndSection(line_)) break;
    if (isClosingLine(line_)) {
      end_ = index_ > 0 ? BlockEnd::Closed : BlockEnd::Incomplete;
      return false;
    }
    notesOffset_ = false;
    parsed_ = parseRecord(line_, exact_, heights_);
    // A line of absences stands for as many records, never past the cut.
    first_ = index_;
    // With runTime 3 the limit is 4: at index 2, a line of 5 absences counts for 2. The inner min
    // keeps the unsigned subtraction from wrapping once index_ is past the limit.
    count_ = std::min(static_cast<size_t>(parsed_.samples), limit_ - std::min(index_, limit_));
    index_ += count_;
    // The line that reaches the cut is still returned; the next call reports Cut without touching
    // the stream, leaving the closing line for skipToClosingLine.
    cut_ = exact_ ? index_ == limit_ : parsed_.record.step == runTime_;
    if (watcher_ != nullptr) watcher_->seen(line_, first_);
    ended_ = false;
    return true;
  }
  end_ = BlockEnd::Incomplete;
  return false;
}

KeptSpan keepRecords(BlockLines& lines, size_t from, size_t last, RecordStore& store) {
  const size_t start = store.records.size();
  KeptSpan span;
  size_t absentAfter = 0;  // since the last position kept
  while (lines.nextLine()) {
    if (lines.lineFirst() > last) break;
    // A line of no records would make the high bound below wrap at index 0.
    if (lines.lineRecords() == 0) continue;
    const size_t low = std::max(lines.lineFirst(), from);
    const size_t high = std::min(lines.lineFirst() + lines.lineRecords() - 1, last);  // the last record taken
    if (low > high) continue;
    const ParsedRecord& parsed = lines.parsedLine();
    if (parsed.absent) {
      // Absences before the first position show in lead alone, and those after the last are never
      // stored: 2 absent, a position, 3 absent, a position, 4 absent gives lead 2 and kept 5.
      if (store.records.size() > start) absentAfter += high - low + 1;
      continue;
    }
    if (store.records.size() == start) span.lead = low;
    for (; absentAfter > 0; --absentAfter) {  // absences between two positions
      // The fillers take node and step from the position after them, so their step is not their
      // own second.
      store.add({parsed.record.node, parsed.record.step, 0, 0}, true);
      if (lines.hasHeights()) store.heights.push_back(0);
    }
    store.add(parsed.record, false);
    if (lines.hasHeights()) store.heights.push_back(parsed.height);
  }
  span.kept = store.records.size() - start;
  if (span.kept == 0) span.lead = lines.blockLength();
  return span;
}

bool skipToClosingLine(std::istream& in) {
  std::string line;
  while (readLine(in, line)) {
    if (isClosingLine(line)) return true;
    if (isEndSection(line)) return false;
  }
  return false;
}
