// BonnMotion's reader (the parameters up to the first line break, then the movements), and gzip.
#include "platform/compressed.h"
#include "scenario/bonnmotion_reader.h"
#include "fuzz_input.h"
#include "reported_track.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  platform::gunzip(text, size_t{1} << 24);
  const size_t split = text.find('\n');
  const std::string parameters = split == std::string::npos ? "" : text.substr(0, split);
  const std::string movements = split == std::string::npos ? text : text.substr(split + 1);
  InputProblem problem;
  std::istringstream in(movements);
  walkTracks(readBonnMotion(parameters, in, problem));
  return 0;
}
