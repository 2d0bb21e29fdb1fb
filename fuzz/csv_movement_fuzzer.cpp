// The movement table reader.
#include "scenario/csv_movement_reader.h"
#include "fuzz_input.h"
#include "reported_track.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputProblem problem;
  walkTracks(readCsvMovement(inputText(data, size), problem));
  return 0;
}
