// The position trace reader: its clock (run time or duration), header and records, in either
// timing; and the reader of spans of seconds, which must agree with the whole store wherever the
// whole trace is read.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <variant>

#include "core/conversions.h"
#include "trace/record_windows.h"
#include "trace/trace_clock.h"
#include "trace/trace_reader.h"
#include "fuzz_input.h"

namespace {

// The whole store, or none for a trace refused (empty optional or BadConversion).
std::optional<RecordStore> wholeStore(const std::string& text, const TraceHeader& header, const TraceClock& clock) {
  std::istringstream in(text);
  readTraceHeader(in);
  try {
    return readRecords(in, header.nodeCount, clock.lastRecord(), clock.recordsAreSamples(), header.heights);
  } catch (const BadConversion&) {
    return std::nullopt;
  }
}

std::optional<RecordWindows> scanned(std::istream& in, const TraceHeader& header, const TraceClock& clock) {
  readTraceHeader(in);
  try {
    return RecordWindows::scanBlocks(in, header.nodeCount, clock.lastRecord(), clock.recordsAreSamples(), header.heights);
  } catch (const BadConversion&) {
    return std::nullopt;
  }
}

// A span's store against the whole one at each of its seconds.
void compareSpan(const RecordStore& whole, const RecordWindows& windows, std::istream& in, int first, int last) {
  const RecordStore span = windows.readSpan(in, first, last);
  for (int node = 0; node < windows.nodeCount(); ++node) {
    for (int second = first; second <= last; ++second) {
      const std::optional<Position> a = whole.positionAt(node, second), b = span.positionAt(node, second);
      if (a.has_value() != b.has_value() || (a && (a->x != b->x || a->y != b->y))) std::abort();
      if (whole.heightAt(node, second) != span.heightAt(node, second)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  std::istringstream forClock(text);
  std::variant<TraceClock, ClockProblem> read = ClockProblem::Incomplete;
  TraceHeader header;
  try {
    read = TraceClock::read(forClock, 0);
    std::istringstream in(text);
    header = readTraceHeader(in);
  } catch (const BadConversion&) {
    return 0;
  }
  const TraceClock* clock = std::get_if<TraceClock>(&read);
  // As the analysis does, the header is checked against the clock before records are read.
  if (!clock || clock->headerProblem(header, 2)) return 0;
  const std::optional<RecordStore> whole = wholeStore(text, header, *clock);
  std::istringstream in(text);
  const std::optional<RecordWindows> windows = scanned(in, header, *clock);
  if (whole.has_value() != windows.has_value()) std::abort();
  if (!whole) return 0;
  if (whole->longestBlock() != windows->longestBlock()) std::abort();
  const int runTime = clock->lastRecord();
  if (static_cast<size_t>(runTime) > whole->longestBlock() + 1) return 0;  // refused by the analysis
  const int first = static_cast<int>(size % (static_cast<size_t>(runTime) + 1));
  compareSpan(*whole, *windows, in, 0, runTime);
  compareSpan(*whole, *windows, in, first, std::min(runTime, first + 3));
  return 0;
}
