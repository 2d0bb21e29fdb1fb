// The ns-2 script reader and the movements it gives either timing's model.
#include <sstream>

#include "conversion/exact_motion.h"
#include "scenario/ns2_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  std::istringstream in(text);
  const Ns2Scenario scenario = readNs2Scenario(in);
  nodeMovements(scenario, static_cast<int>(scenario.starts.size()));
  // Exact timing: every node's path, where it is at a few times, and the box it reaches.
  std::istringstream again(text);
  const Ns2Scenario exact = readNs2Scenario(again, true);
  for (const NodeMovement& node : nodeMovements(exact, static_cast<int>(exact.starts.size()))) {
    const ExactPath path(node);
    const double end = path.lastArrival();
    for (double t : {0.0, 0.5, 1.0, end / 2, end}) path.at(t);
    path.reached(end);
  }
  return 0;
}
