// The position trace reader: run time or duration, header and records, in either timing.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/conversions.h"
#include "core/timing.h"
#include "trace/trace_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  try {
    std::istringstream in(text);
    const TraceHeader header = readTraceHeader(in);
    std::istringstream forEnd(text);
    std::optional<int> runTime;
    if (header.timing == Timing::Exact) {
      // As the analysis does: a duration and an interval that count at most a million samples.
      const std::optional<double> duration = readDuration(forEnd);
      const double interval = header.intervalSeconds;
      if (!duration || *duration < 0 || !(interval > 0) || !std::isfinite(interval) || *duration / interval > 1e6) return 0;
      runTime = lastSampleIndex(*duration, interval);
    } else {
      runTime = readRunTime(forEnd);
    }
    // As the analysis does, the counts are checked before records are read.
    if (!runTime || header.nodeCount < 2 || *runTime < 1) return 0;
    readRecords(in, header.nodeCount, *runTime, header.timing);
  } catch (const BadConversion&) {
  }
  return 0;
}
