// The CORE XML reader: the root test, the scenario and the placement it gives.
#include <string>

#include "scenario/core_xml_reader.h"
#include "fuzz_input.h"
#include "scenario/placement_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  std::string problem;
  if (isCoreXml(text)) readCoreXml(text, problem);
  readCoreXmlPlacement(text, problem);
  return 0;
}
