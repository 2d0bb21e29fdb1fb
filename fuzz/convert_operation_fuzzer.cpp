// Operation "1" in-process on a fuzzed ns-2 script, without the analysis (which the trace
// target covers): conversion and trace writing.
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::MemoryFileSystem files;
  files.addFile("run.txt", inputText(data, size));
  runInMemory(files, "1\nrun.txt\n1 250\nfalse\n.txt\nsingle\n0\n-1 -1\n");
  return 0;
}
