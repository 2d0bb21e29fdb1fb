// Trace reading: line by line, fields split at blanks or tabs.
#include "trace/trace_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <charconv>
#include <string_view>

#include "core/conversions.h"
#include "core/lines.h"
#include "platform/interrupt.h"
#include "trace/trace_format.h"

namespace {

// Records reserved up front at most; more grow the store as they are read.
constexpr size_t kReserveLimit = size_t{1} << 22;

// A record as read: whether it says its node is absent (in exact timing, "-" in place of x and y),
// at how many consecutive samples, and its height.
struct ParsedRecord {
  TraceRecord record;
  bool absent = false;
  int samples = 1;
  double height = 0;
};

// The samples of a line of absences: the count after its dashes, or 1 without one.
int absentSamples(const std::vector<std::string_view>& fields, bool heights) {
  const size_t at = heights ? 5 : 4;
  if (fields.size() <= at) return 1;
  const int samples = leadingInt(fields[at]);
  if (samples < 1) throw BadConversion("Not a count of samples: \"" + std::string(fields[at]) + "\"", std::string(fields[at]));
  return samples;
}

ParsedRecord parseRecord(const std::string& line, bool exact, bool heights) {
  const std::vector<std::string_view> fields = splitWords(line);
  const auto field = [&](size_t k) { return k < fields.size() ? fields[k] : std::string_view(); };
  const bool absent = exact && field(2) == trace_format::kAbsent;
  const TraceRecord record{leadingInt(field(0)), leadingInt(field(1)), absent ? 0 : leadingDouble(field(2)),
                           absent ? 0 : leadingDouble(field(3))};
  return {record, absent, absent ? absentSamples(fields, heights) : 1, heights && !absent ? leadingDouble(field(4)) : 0};
}

bool isClosingLine(const std::string& line) { return line.find(trace_format::kClosingWord) != std::string::npos; }
bool isEndSection(const std::string& line) { return !line.empty() && line[0] == trace_format::kEndSection[0]; }

// Skips the lines of a block after its cut, up to and including its closing line.
bool skipToClosingLine(std::istream& in) {
  std::string line;
  while (readLine(in, line)) {
    if (isClosingLine(line)) return true;
    if (isEndSection(line)) return false;
  }
  return false;
}

enum class BlockEnd { Closed, Cut, Incomplete };

// A block as read: how it ended, how many records it held (up to the cut), and the absences before
// its first position and after its last, which are counted and never stored.
struct ReadBlock {
  BlockEnd end = BlockEnd::Incomplete;
  size_t length = 0;
  size_t absentBefore = 0;
  size_t absentAfter = 0;
};

// Reads one node's block into the store; Cut when a record reached the run time (exact timing:
// the run time + 1 records). Absences are stored only between two positions.
ReadBlock readBlock(std::istream& in, int runTime, bool exact, bool heights, RecordStore& store) {
  const size_t start = store.records.size();
  const size_t limit = static_cast<size_t>(runTime) + 1;
  ReadBlock block;
  std::string line;
  while (readLine(in, line)) {
    if (line.empty() && block.length == 0) continue;
    if (isEndSection(line)) return block;
    if (isClosingLine(line)) {
      block.end = block.length > 0 ? BlockEnd::Closed : BlockEnd::Incomplete;
      return block;
    }
    const ParsedRecord parsed = parseRecord(line, exact, heights);
    const TraceRecord& record = parsed.record;
    // A line of absences stands for as many records, never past the cut.
    const size_t records = std::min(static_cast<size_t>(parsed.samples), limit - block.length);
    block.length += records;
    if (parsed.absent) {
      (store.records.size() == start ? block.absentBefore : block.absentAfter) += records;
    } else if (records > 0) {
      for (; block.absentAfter > 0; --block.absentAfter) {  // absences between two positions
        store.add({record.node, record.step, 0, 0}, true);
        if (heights) store.heights.push_back(0);
      }
      store.add(record, false);
      if (heights) store.heights.push_back(parsed.height);
    }
    if (exact ? block.length == limit : record.step == runTime) {
      block.end = BlockEnd::Cut;
      return block;
    }
  }
  return block;
}

}  // namespace

void RecordStore::add(const TraceRecord& record, bool isAbsent) {
  if (isAbsent || !absent.empty()) {
    absent.resize(records.size(), false);  // the records before the first absence
    absent.push_back(isAbsent);
  }
  records.push_back({record.x, record.y});
}

void RecordStore::endBlock(size_t absentBefore, size_t absentAfter) {
  const size_t kept = records.size() - blockStart.back();
  leadingAbsences.push_back(static_cast<int>(absentBefore));
  blockLengths.push_back(static_cast<int>(absentBefore + kept + absentAfter));
}

namespace {

// Where record `second` of a node's block (or its last) is kept; empty when it was left out as an
// absence.
std::optional<size_t> keptAt(const RecordStore& store, int node, int second) {
  const size_t n = static_cast<size_t>(node);
  const size_t first = store.blockStart[n];
  const size_t kept = store.blockStart[n + 1] - first;
  const size_t length = store.blockLengths.empty() ? kept : static_cast<size_t>(store.blockLengths[n]);
  const size_t lead = store.leadingAbsences.empty() ? 0 : static_cast<size_t>(store.leadingAbsences[n]);
  const size_t at = std::min(static_cast<size_t>(second), length - 1);
  if (at < lead || at - lead >= kept) return std::nullopt;
  return first + at - lead;
}

}  // namespace

double RecordStore::heightAt(int node, int second) const {
  if (heights.empty()) return 0;
  const std::optional<size_t> at = keptAt(*this, node, second);
  return at ? heights[*at] : 0;
}

std::optional<Position> RecordStore::positionAt(int node, int second) const {
  const std::optional<size_t> at = keptAt(*this, node, second);
  if (!at || (!absent.empty() && absent[*at])) return std::nullopt;
  return records[*at];
}

size_t RecordStore::longestBlock() const {
  size_t longest = 0;
  for (size_t node = 0; node + 1 < blockStart.size(); ++node) {
    longest = std::max(longest, blockLengths.empty() ? blockStart[node + 1] - blockStart[node] : static_cast<size_t>(blockLengths[node]));
  }
  return longest;
}

namespace {

// The last line, when the line before it starts the end section.
std::optional<std::string> endSectionValue(std::istream& in) {
  std::string line, previous, last;
  bool any = false;
  while (readLine(in, line)) {
    previous = std::move(last);
    last = std::move(line);
    any = true;
  }
  if (!any || previous != trace_format::kEndSection) return std::nullopt;
  return last;
}

}  // namespace

std::optional<int> readRunTime(std::istream& in) {
  const std::optional<std::string> value = endSectionValue(in);
  if (!value) return std::nullopt;
  return convertToInt(*value);
}

std::optional<double> readDuration(std::istream& in) {
  const std::optional<std::string> value = endSectionValue(in);
  return value ? wholeNumber(*value) : std::nullopt;
}

namespace {

// The integer part of value when it is finite and an int holds it.
std::optional<int> intPart(double value) {
  const double whole = std::trunc(value);
  if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(whole);
}

}  // namespace

namespace {

// The timing line of an exact trace, or nothing read when the third line is another.
bool isTimingLine(const std::string& line) {
  const std::string words = trace_format::kExactTimingWords;
  return line.compare(0, words.size(), words) == 0;
}

void readTimingLine(std::istream& in, TraceHeader& header) {
  const std::streampos third = in.tellg();
  std::string line;
  if (!readLine(in, line) || !isTimingLine(line)) {
    in.clear();
    in.seekg(third);
    return;
  }
  const std::vector<std::string_view> fields = splitWords(line);
  const auto field = [&](size_t k) { return k < fields.size() ? fields[k] : std::string_view(); };
  header.originX = leadingDouble(field(2));
  header.originY = leadingDouble(field(3));
  header.heights = field(4) == trace_format::kHeightsWord;
}

}  // namespace

TraceTiming readTraceTiming(std::istream& in) {
  TraceTiming timing;
  std::string line;
  if (!readLine(in, line) || !readLine(in, line)) return timing;
  const std::vector<std::string_view> fields = splitWords(line);
  if (fields.size() > 1) timing.interval = wholeNumber(fields[1]);
  if (readLine(in, line) && isTimingLine(line)) timing.timing = Timing::Exact;
  return timing;
}

TraceHeader readTraceHeader(std::istream& in) {
  TraceHeader header;
  std::string line;
  if (!readLine(in, line) || !readLine(in, line)) return header;
  const std::vector<std::string_view> fields = splitWords(line);
  if (fields.empty() || !startsLikeNumber(fields[0])) return header;
  const auto field = [&](size_t k) { return k < fields.size() ? fields[k] : std::string_view(); };
  header.nodeCount = leadingInt(field(0));
  const std::optional<int> interval = intPart(leadingDouble(field(1)));
  const std::optional<int> range = intPart(leadingDouble(field(2)));
  header.interval = interval.value_or(0);
  header.range = range.value_or(0);
  header.rangeFits = range.has_value();
  header.areaX = leadingDouble(field(3));
  header.areaY = leadingDouble(field(4));
  header.intervalSeconds = leadingDouble(field(1));
  readTimingLine(in, header);
  return header;
}

std::optional<RecordStore> readRecords(std::istream& in, int nodeCount, int runTime, Timing layout, bool heights) {
  if (nodeCount < 0 || runTime < 0) return std::nullopt;
  RecordStore store;
  const size_t expected = static_cast<size_t>(nodeCount) * (static_cast<size_t>(runTime) + 1);
  store.records.reserve(std::min(expected, kReserveLimit));
  store.leadingAbsences.reserve(std::min(static_cast<size_t>(nodeCount), kReserveLimit));
  store.blockLengths.reserve(std::min(static_cast<size_t>(nodeCount), kReserveLimit));
  store.blockStart.reserve(std::min(static_cast<size_t>(nodeCount) + 1, kReserveLimit));
  for (int node = 0; node < nodeCount; ++node) {
    platform::stopIfInterrupted();
    store.blockStart.push_back(store.records.size());
    const ReadBlock block = readBlock(in, runTime, layout == Timing::Exact, heights, store);
    if (block.end == BlockEnd::Incomplete) return std::nullopt;
    store.endBlock(block.absentBefore, block.absentAfter);
    const bool lastNode = node == nodeCount - 1;
    if (block.end == BlockEnd::Cut && !lastNode && !skipToClosingLine(in)) return std::nullopt;
  }
  store.blockStart.push_back(store.records.size());
  // The room reserved for whole blocks gives back what their trimmed absences left unused.
  store.records.shrink_to_fit();
  store.absent.shrink_to_fit();
  store.heights.shrink_to_fit();
  return store;
}
