// The command file reader: the head, then every operation's values from the same text.
#include <sstream>

#include "app/command_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  std::istringstream headIn(text);
  readCommandHead(headIn);
  const auto each = [&](auto read) {
    std::istringstream in(text);
    ValueReader values(in);
    read(values);
  };
  each(readConversionCommand);
  each(readTraceCommand);
  each(readStaticCommand);
  each(readSummaryCommand);
  each(readWorkbookCommand);
  return 0;
}
