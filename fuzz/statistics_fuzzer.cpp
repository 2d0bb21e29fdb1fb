// The readers of statistics and summary files: the input replaces one file of two analysed
// scenarios (its first byte chooses which), then both summaries and both workbooks run on them.
#include <array>

#include "fuzz_input.h"

namespace {

// The order matters to stored inputs, since the first byte modulo 12 is the index here: a byte of
// 14 picks entry 2, links.txt.
const std::array<const char*, 12> kFiles = {
    "Scenario5-1 output/components.txt",         "Scenario5-1 output/average_neighbours.txt",
    "Scenario5-1 output/links.txt",              "Scenario5-1 output/diameter.txt",
    "Scenario5-1 output/average_path_length.txt", "Scenario5-1 output/coverage.txt",
    "Scenario5-1 output/average_clustering.txt", "Scenario5-1 output/average_instability.txt",
    "Scenario5-1 output/predictability.txt",     "Scenario5-1 output/run_time.txt",
    "S.summary/files.txt",                        "S.summary/run_time.txt",
};

// Two complete scenarios of 12 steps, as a dynamic analysis leaves them.
void writeScenarios(platform::MemoryFileSystem& files) {
  for (const char* base : {"Scenario5-1", "Scenario5-2"}) {
    const std::string out = std::string(base) + " output/";
    files.addFile(std::string(base) + ".txt", "");
    files.addFile(out + base + "_out.txt", std::string(base) + ".txt\n5 1 250 100 100 0\n");
    files.addFile(out + "run_time.txt", "11");
    std::string one, two, windows;
    for (int step = 0; step <= 11; ++step) {
      one += std::to_string(step) + " 1.5\n";
      two += std::to_string(step) + " 2 150\n";
      // Each window spans 10 steps, so only steps 0 to 2 can start one: 0 to 9, 1 to 10 and 2 to
      // 11, the last step.
      if (step <= 2) windows += std::to_string(step) + " " + std::to_string(step + 9) + " 0.25\n";
    }
    for (const char* name : {"components.txt", "average_neighbours.txt", "coverage.txt", "average_clustering.txt"}) {
      files.addFile(out + name, one);
    }
    for (const char* name : {"diameter.txt", "average_path_length.txt"}) files.addFile(out + name, two);
    // The totals follow the per-step lines in the same file, so replacing links.txt puts both
    // kinds of line under test.
    files.addFile(out + "links.txt", two + "Total added links: 3\nTotal broken links: 2\n"
                                           "Average links added per sec: 0.5\nAverage links broken per sec: 0.25\n");
    files.addFile(out + "average_instability.txt", windows);
    files.addFile(out + "predictability.txt", "0.5\n");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte there is nothing to choose the target with, and size - 1 would wrap
  // round.
  if (size == 0) return 0;
  platform::MemoryFileSystem files;
  writeScenarios(files);
  const std::string target = kFiles[data[0] % kFiles.size()];
  const std::string text = inputText(data + 1, size - 1);
  // Added after the complete scenarios, so that the input stands in for one file while the others
  // stay well formed.
  files.addFile(target, text);
  runInMemory(files, "4\n.\nS\n.txt\nDynamic 11\n");
  files.addFile(target, text);  // the summary may have replaced it
  // All four runs share one set of files, so their order counts: each workbook run comes after the
  // summary of its own kind.
  runInMemory(files, "5\n.\nS Dynamic\n");
  runInMemory(files, "4\n.\nS\n.txt\nStatic\n");
  // The static summary may have replaced the target as well, so the input is put back before the
  // last workbook.
  files.addFile(target, text);
  runInMemory(files, "5\n.\nS Static\n");
  return 0;
}
