// Operation "2" in-process on a fuzzed trace: every statistic and the snapshot; every other input
// replayed a span of a few records at a time.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::MemoryFileSystem files;
  files.addFile("run output/run_out.txt", inputText(data, size));
  runInMemory(files, "2\nrun output/run_out.txt\n0 true 2\n", size % 2 == 0 ? 4 : 0);
  return 0;
}
