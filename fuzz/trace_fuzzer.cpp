// The position trace reader: run time, header and records.
#include <algorithm>
#include <sstream>

#include "core/conversions.h"
#include "trace/trace_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  try {
    std::istringstream forRunTime(text);
    const std::optional<int> runTime = readRunTime(forRunTime);
    std::istringstream in(text);
    const TraceHeader header = readTraceHeader(in);
    // As the analysis does, the counts are checked before records are read.
    if (!runTime || header.nodeCount < 2 || *runTime < 1) return 0;
    readRecords(in, header.nodeCount, *runTime);
  } catch (const BadConversion&) {
  }
  return 0;
}
