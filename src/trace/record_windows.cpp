// Scanning a trace's blocks once, and reading spans of their seconds again from marks.
#include "trace/record_windows.h"

#include <algorithm>

#include "core/conversions.h"
#include "platform/interrupt.h"
#include "trace/block_lines.h"

namespace {

// A block is marked at its first line and then at the first line at least this many records on.
constexpr size_t kMarkEvery = 128;
// Blocks reserved up front at most (a header may claim any count; the blocks read are what count).
constexpr size_t kReserveLimit = size_t{1} << 16;

}  // namespace

std::optional<RecordWindows> RecordWindows::scanBlocks(std::istream& in, int nodeCount, int runTime, bool recordsAreSamples, bool heights) {
  if (nodeCount < 0 || runTime < 0) return std::nullopt;
  RecordWindows windows;
  windows.runTime_ = runTime;
  windows.recordsAreSamples_ = recordsAreSamples;
  windows.heights_ = heights;
  windows.blocks_.reserve(std::min(static_cast<size_t>(nodeCount), kReserveLimit));
  for (int node = 0; node < nodeCount; ++node) {
    platform::stopIfInterrupted();
    Block block;
    block.firstMark = windows.marks_.size();
    BlockLines lines(in, runTime, recordsAreSamples, heights);
    size_t nextMark = 0;
    std::optional<size_t> firstPosition;
    size_t lastPosition = 0;
    for (;;) {
      const bool marked = lines.blockLength() >= nextMark;
      if (marked) lines.noteOffset();
      if (!lines.nextLine()) break;
      if (marked) {
        windows.marks_.push_back({lines.lineOffset(), lines.lineFirst()});
        nextMark = lines.lineFirst() + kMarkEvery;
      }
      Mark& segment = windows.marks_.back();  // each record line counts in the segment of the mark before it
      segment.hash = hashLine(segment.hash, lines.lineText());
      ++segment.lines;
      if (lines.parsedLine().absent || lines.lineRecords() == 0) continue;
      if (!firstPosition) firstPosition = lines.lineFirst();
      lastPosition = lines.lineFirst();
    }
    if (lines.blockEnd() == BlockEnd::Incomplete) return std::nullopt;
    block.length = lines.blockLength();
    block.lead = firstPosition.value_or(block.length);
    block.kept = firstPosition ? lastPosition - *firstPosition + 1 : 0;
    windows.keptRecords_ += block.kept;
    windows.longestBlock_ = std::max(windows.longestBlock_, block.length);
    windows.blocks_.push_back(block);
    const bool lastNode = node == nodeCount - 1;
    if (lines.blockEnd() == BlockEnd::Cut && !lastNode && !skipToClosingLine(in)) return std::nullopt;
  }
  return windows;
}

// What a span reads again, checked against the scan's marks: each segment of lines from one mark to
// the next must be as many lines with the same checksum. Lines are fed as they are read; finish()
// reads on to the end of the segment the read stopped in.
class RecordWindows::SegmentCheck : public LineWatcher {
 public:
  SegmentCheck(const Mark* from, const Mark* end) : current_(from), end_(end) {}

  void seen(const std::string& line, size_t first) override {
    while (current_ + 1 != end_ && first >= (current_ + 1)->index) close();
    hash_ = hashLine(hash_, line);
    ++lines_;
  }

  void finish(BlockLines& lines) {
    const Mark* const reading = current_;
    while (current_ == reading && lines.nextLine()) {
    }
    if (current_ == reading) close();  // the block ended in it
  }

 private:
  void close() {
    if (lines_ != current_->lines || hash_ != current_->hash) throw BadConversion("the trace changed while it was read");
    ++current_;
    lines_ = 0;
    hash_ = kLineHashStart;
  }

  const Mark* current_;
  const Mark* end_;
  size_t lines_ = 0;
  std::uint64_t hash_ = kLineHashStart;
};

namespace {

// The records of seconds first to last a block from its first position to its last keeps.
struct Span {
  size_t from = 0;
  size_t to = 0;  // past the last
};

}  // namespace

RecordStore RecordWindows::readSpan(std::istream& in, int first, int last) const {
  const size_t firstIndex = static_cast<size_t>(std::max(first, 0));
  const size_t lastIndex = static_cast<size_t>(std::max(last, 0));
  // A block's span: the seconds asked, or its last record when it ends before them.
  const auto spanOf = [&](const Block& block) {
    const size_t from = std::max(std::min(firstIndex, block.length - 1), block.lead);
    return Span{from, std::max(from, std::min(lastIndex + 1, block.lead + block.kept))};
  };
  RecordStore store;
  size_t records = 0;
  for (const Block& block : blocks_) {
    const Span span = spanOf(block);
    records += span.to - span.from;
  }
  store.records.reserve(records);
  if (heights_) store.heights.reserve(records);
  store.blockStart.reserve(blocks_.size() + 1);
  store.leadingAbsences.reserve(blocks_.size());
  store.blockLengths.reserve(blocks_.size());
  for (size_t node = 0; node < blocks_.size(); ++node) {
    const Block& block = blocks_[node];
    store.blockStart.push_back(store.records.size());
    const Span span = spanOf(block);
    size_t lead = 0;
    if (span.from < span.to) {
      const auto blockMarks = marks_.begin() + static_cast<std::ptrdiff_t>(block.firstMark);
      const auto blockEnd = node + 1 < blocks_.size() ? marks_.begin() + static_cast<std::ptrdiff_t>(blocks_[node + 1].firstMark) : marks_.end();
      const auto after = std::upper_bound(blockMarks, blockEnd, span.from, [](size_t index, const Mark& mark) { return index < mark.index; });
      const Mark& mark = *(after - 1);
      in.clear();
      in.seekg(mark.offset);
      BlockLines lines(in, runTime_, recordsAreSamples_, heights_, mark.index);
      SegmentCheck check(&mark, marks_.data() + (blockEnd - marks_.begin()));
      lines.watch(&check);
      const KeptSpan kept = keepRecords(lines, span.from, span.to - 1, store);
      if (lines.blockLength() < span.to) throw BadConversion("the trace changed while it was read");
      check.finish(lines);
      lead = kept.kept > 0 ? kept.lead : 0;
    }
    store.endBlock(lead, block.length);
  }
  store.blockStart.push_back(store.records.size());
  return store;
}

std::optional<RecordStore> readRecords(std::istream& in, int nodeCount, int runTime, bool recordsAreSamples, bool heights) {
  const std::optional<RecordWindows> windows = RecordWindows::scanBlocks(in, nodeCount, runTime, recordsAreSamples, heights);
  if (!windows) return std::nullopt;
  return windows->readSpan(in, 0, runTime);
}
