// SUMO's FCD reader.
#include "scenario/fcd_reader.h"
#include "fuzz_input.h"
#include "reported_track.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  // The answer is dropped on purpose of coverage: whatever the test says, the text still reaches
  // the reader below.
  isFcdExport(text);
  InputProblem problem;
  std::istringstream in(text);
  walkTracks(readFcd(in, {}, problem));
  return 0;
}
