// The tidy tables read back: the input is a table; it is parsed, checked for a cut, and summarised
// as the samples table of one of two scenarios (the other whole), dynamic and static.
#include "fuzz_input.h"

#include "core/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  const CsvTable table = parseCsv(text);
  cutProblem(text);
  platform::MemoryFileSystem files;
  for (const char* base : {"S-1", "S-2"}) {
    const std::string out = std::string(base) + " output/";
    files.addFile(std::string(base) + ".txt", "");
    files.addFile(out + base + "_out.txt", std::string(base) + ".txt\n2 1 250 100 100 0\n");
    files.addFile(out + "run_time.txt", "1");
    for (const char* name : {"components.txt", "average_neighbours.txt", "coverage.txt", "average_clustering.txt"}) {
      files.addFile(out + name, "0 1\n1 1\n");
    }
    for (const char* name : {"links.txt", "diameter.txt", "average_path_length.txt"}) files.addFile(out + name, "0 1 1\n1 1 1\n");
    files.addFile(out + "average_instability.txt", "");
    files.addFile(out + "predictability.txt", "0\n");
    files.addFile(out + "samples.csv", std::string(base) == "S-1" ? text : "range,second,nodes\n250,0,2\n250,1,2\n");
    files.addFile(out + "scenario.csv", std::string(base) == "S-1" ? text : "range,links_seen\n250,1\n");
    files.addFile(out + "static.csv", std::string(base) == "S-1" ? text : "range,nodes\n250,2\n");
  }
  runInMemory(files, "4\n.\nS-\n.txt\nDynamic\n1\n");
  runInMemory(files, "4\n.\nS-\n.txt\nStatic\n");
  return 0;
}
