// The movement table reader.
#include "scenario/csv_movement_reader.h"
#include "fuzz_input.h"
#include "reported_track.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputProblem problem;
  std::istringstream in(inputText(data, size));
  // The reader's optional goes straight to walkTracks, which returns at once when it holds no
  // scenario.
  walkTracks(readCsvMovement(in, problem));
  return 0;
}
