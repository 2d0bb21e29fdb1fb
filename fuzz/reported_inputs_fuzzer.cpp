// The readers of inputs that report positions (table, The ONE, BonnMotion, SUMO FCD, gzip), and
// where their tracks put each node. The first byte picks the reader.
#include "platform/compressed.h"
#include "scenario/bonnmotion_reader.h"
#include "scenario/csv_movement_reader.h"
#include "scenario/fcd_reader.h"
#include "scenario/one_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text = inputText(data + 1, size - 1);
  InputProblem problem;
  std::optional<TrackScenario> scenario;
  switch (data[0] % 5) {
    case 0:
      scenario = readCsvMovement(text, problem);
      break;
    case 1:
      scenario = readOneMovement(text, problem);
      break;
    case 2: {
      const size_t split = text.find('\n');
      scenario = readBonnMotion(text.substr(0, split == std::string::npos ? 0 : split), text.substr(split == std::string::npos ? 0 : split + 1), problem);
      break;
    }
    case 3:
      isFcdExport(text);
      scenario = readFcd(text, problem);
      break;
    default:
      platform::gunzip(text, size_t{1} << 24);
      return 0;
  }
  if (!scenario) return 0;
  for (const NodeTrack& track : scenario->nodes) {
    for (double t : {0.0, 0.5, scenario->lastTime / 2, scenario->lastTime}) trackAt(track, t);
  }
  return 0;
}
