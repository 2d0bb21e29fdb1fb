// The position trace reader: its clock (run time or duration), header and records, in either timing.
#include <sstream>
#include <variant>

#include "core/conversions.h"
#include "trace/trace_clock.h"
#include "trace/trace_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  try {
    std::istringstream forClock(text);
    const std::variant<TraceClock, ClockProblem> read = TraceClock::read(forClock, 0);
    const TraceClock* clock = std::get_if<TraceClock>(&read);
    if (!clock) return 0;
    std::istringstream in(text);
    const TraceHeader header = readTraceHeader(in);
    // As the analysis does, the header is checked against the clock before records are read.
    if (clock->headerProblem(header, 2)) return 0;
    readRecords(in, header.nodeCount, clock->lastRecord(), clock->layout(), header.heights);
  } catch (const BadConversion&) {
  }
  return 0;
}
