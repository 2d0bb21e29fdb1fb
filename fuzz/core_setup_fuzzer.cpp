// The CORE setup reader, by both of its node rules, with the wlan groups.
#include <sstream>

#include "scenario/imn_reader.h"
#include "fuzz_input.h"
#include "scenario/placement_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  std::istringstream forCount(text), forPlacement(text);
  countCoreNodes(readImnSetup(forCount));
  readCorePlacement(forPlacement);
  return 0;
}
