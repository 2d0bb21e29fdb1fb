// The OPNET export reader, by both of its counting rules.
#include <sstream>

#include "scenario/opnet_reader.h"
#include "core/conversions.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  std::istringstream byElement(text), byMarker(text);
  try {
    readOpnetExport(byElement);
  } catch (const BadConversion&) {  // a position that is not a number: reported by the tool
  }
  readOpnetMarkerPlacement(byMarker);
  return 0;
}
