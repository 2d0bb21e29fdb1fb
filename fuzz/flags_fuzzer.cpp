// The flag front end in-process: the input's first lines, up to an empty line, are the arguments
// (one per line, the subcommand first); the rest is a scenario "s.txt", and the same text a trace
// "t output/t_out.txt". Programs are stand-ins that draw nothing.
#include "fuzz_input.h"

#include <vector>

#include "app/cli.h"

namespace {

class NoPrograms : public platform::Programs {
 public:
  platform::ProgramResult run(const std::vector<std::string>&, const std::string&) override { return {0, ""}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  const size_t cut = text.find("\n\n");
  std::vector<std::string> arguments;
  std::istringstream head(text.substr(0, cut));
  for (std::string line; std::getline(head, line) && arguments.size() < 16;) arguments.push_back(line);
  if (arguments.empty() || !isSubcommand(arguments.front())) return 0;
  const std::string body = cut == std::string::npos ? "" : text.substr(cut + 2);
  platform::MemoryFileSystem files;
  files.addFile("s.txt", body);
  files.addFolder("t output");
  files.addFile("t output/t_out.txt", body);
  std::istringstream noInput;
  std::ostringstream console, errors;
  NoPrograms programs;
  RunContext context(files, noInput, console, programs);
  runSubcommand(context, console, errors, arguments);
  return 0;
}
