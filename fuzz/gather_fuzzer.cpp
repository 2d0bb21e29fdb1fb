// gather over job folders left in any state: the input's parts, split at "\n--\n", are the run log
// and exit status of two jobs (a part of "-" leaves the file out).
#include "fuzz_input.h"

#include "app/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t cut = text.find("\n--\n", start);
    parts.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos || parts.size() == 4) break;
    start = cut + 4;
  }
  parts.resize(4, "-");
  platform::MemoryFileSystem files;
  const std::string study = platform::absolutePath("study");
  const char* names[] = {"A-1", "A-2"};
  for (size_t job = 0; job < 2; ++job) {
    files.addFile(study + "/" + names[job] + ".txt", "");
    const std::string folder = study + "/" + names[job] + " output/job/";
    files.addFolder(folder);
    if (parts[job * 2] != "-") files.addFile(folder + "out.put", parts[job * 2]);
    if (parts[job * 2 + 1] != "-") files.addFile(folder + "exit_status", parts[job * 2 + 1]);
  }
  std::istringstream noInput;
  std::ostringstream console, errors;
  RunContext context(files, noInput, console);
  runSubcommand(context, console, errors, {"gather", "convert", "study", "--analyse"});
  return 0;
}
