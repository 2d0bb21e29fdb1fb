// Operation "3" in-process on a fuzzed scenario, read as ns-2, OPNET and CORE.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  for (const char* extension : {".txt", ".xml", ".imn"}) {
    platform::MemoryFileSystem files;
    files.addFile(std::string("run") + extension, text);
    runInMemory(files, std::string("3\nrun") + extension + "\ntrue\n250\n" + extension + "\nsingle\n");
  }
  return 0;
}
