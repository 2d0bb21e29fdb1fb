// The ns-2 script reader and the movements it gives the model.
#include <sstream>

#include "scenario/ns2_reader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(inputText(data, size));
  const Ns2Scenario scenario = readNs2Scenario(in);
  nodeMovements(scenario, static_cast<int>(scenario.starts.size()));
  return 0;
}
