// The OPNET trajectory reader: the header's count and every leg line.
#include <sstream>

#include "scenario/opnet_reader.h"
#include "core/conversions.h"
#include "core/lines.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(inputText(data, size));
  try {
    readTrajectoryHeader(in);
  } catch (const BadConversion&) {
  }
  for (std::string line; readLine(in, line);) {
    try {
      parseTrajectoryLeg(line);
    } catch (const BadConversion&) {
    }
  }
  return 0;
}
