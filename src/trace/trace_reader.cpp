// Trace reading: line by line, fields split at blanks or tabs.
#include "trace/trace_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/conversions.h"
#include "core/lines.h"
#include "trace/trace_format.h"

// absent stays empty until the first absence and from then on runs parallel to records: three
// positions and then an absence give false, false, false, true. The resize uses the count of
// records before this one, so it must come ahead of the push to records. heights is not touched
// here; the caller has to keep it in step.
void RecordStore::add(const TraceRecord& record, bool isAbsent) {
  if (isAbsent || !absent.empty()) {
    absent.resize(records.size(), false);  // the records before the first absence
    absent.push_back(isAbsent);
  }
  records.push_back({record.x, record.y});
}

// Must be called once per block and in node order, since keptAt looks up both vectors by node.
void RecordStore::endBlock(size_t lead, size_t length) {
  leadingAbsences.push_back(static_cast<int>(lead));
  blockLengths.push_back(static_cast<int>(length));
}

namespace {

// Where record `second` of a node's block (or its last) is kept; empty when it was left out as an
// absence.
std::optional<size_t> keptAt(const RecordStore& store, int node, int second) {
  const size_t n = static_cast<size_t>(node);
  const size_t first = store.blockStart[n];
  // blockStart holds one entry more than there are nodes, so that the last block has an end too.
  const size_t kept = store.blockStart[n + 1] - first;
  const size_t length = store.blockLengths.empty() ? kept : static_cast<size_t>(store.blockLengths[n]);
  const size_t lead = store.leadingAbsences.empty() ? 0 : static_cast<size_t>(store.leadingAbsences[n]);
  // A second past the block's end answers with its last record. In an empty block length - 1 wraps
  // round, and the kept test below then returns nothing.
  const size_t at = std::min(static_cast<size_t>(second), length - 1);
  // With lead 3 and 4 records kept out of 10, seconds 3 to 6 are found, while 2 and 8 are not. at
  // < lead is tested first because the subtraction would wrap.
  if (at < lead || at - lead >= kept) return std::nullopt;
  return first + at - lead;
}

}  // namespace

// 0 stands for a left-out absence as well as for a store without heights, so ask positionAt
// whether the node is there.
double RecordStore::heightAt(int node, int second) const {
  if (heights.empty()) return 0;
  const std::optional<size_t> at = keptAt(*this, node, second);
  return at ? heights[*at] : 0;
}

std::optional<Position> RecordStore::positionAt(int node, int second) const {
  const std::optional<size_t> at = keptAt(*this, node, second);
  // Absences at a block's two ends were left out of the store; those between two positions are
  // kept and flagged in absent.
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
  // This runs to the end of the stream, so a caller must clear and seek before reading more. Lines
  // "#", "12" give "12"; with one more line, previous is "12" and nothing is returned.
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
  // Throws BadConversion when the value starts with no number, whereas readDuration returns empty
  // for a value it cannot read.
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
  // Written as a negation so that NaN, which fails both comparisons, is refused too. Truncating
  // first lets 2147483647.5 through as 2147483647.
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
    // A trace shorter than three lines leaves the stream failed, and seekg would then do nothing.
    // Going back matters for a design trace, whose third line is already its first record.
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
  // fields points into line, so the interval has to be taken before the next readLine overwrites
  // it.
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
  // 250.7 gives range 250 and rangeMetres 250.7; 5000000000 fits no int, so both become 0 and
  // rangeFits is false.
  header.rangeMetres = range ? leadingDouble(field(2)) : 0;
  header.areaX = leadingDouble(field(3));
  header.areaY = leadingDouble(field(4));
  // Kept beside the truncated value, as an exact interval of 0.1 leaves header.interval at 0.
  header.intervalSeconds = leadingDouble(field(1));
  // Leaves in at the first record for either timing, which is where scanBlocks has to start.
  readTimingLine(in, header);
  return header;
}
