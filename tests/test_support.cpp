// Test helpers over std::filesystem and the shell.
#include "test_support.h"

#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter the folders within
  // one program. Ids are reused, so anything left under the name is cleared first.
  path_ = fs::temp_directory_path() /
          ("manetstat-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  // The error_code form does not throw on a failed removal; an exception leaving a destructor
  // would end the program.
  std::error_code error;
  fs::remove_all(path_, error);
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A file that cannot be opened reads as empty text, the same as an empty one.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The arguments reach the shell as they are, so callers quote them. The pipe carries only standard
// output; errors go through a file.
ToolRun runTool(const fs::path& folder, const std::string& arguments, const std::string& stdinText) {
  const fs::path input = folder / ".stdin";
  const fs::path errors = folder / ".stderr";
  writeFile(input.string(), stdinText);
  const std::string command = "cd '" + folder.string() + "' && '" MANETSTAT_BINARY "' " +
                              arguments + " < '" + input.string() + "' 2> '" + errors.string() + "'";
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t length = 0;
  while ((length = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.console.append(buffer, length);
  const int status = ::pclose(pipe);
  // Closing the pipe waits for the command, so the error file is complete when read; -1 stands for
  // an end by signal.
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = readFile(errors.string());
  fs::remove(errors);
  return run;
}

ToolRun runCommandFile(const fs::path& folder, const std::string& commandText) {
  writeFile((folder / "command.txt").string(), commandText);
  return runTool(folder, "command.txt");
}

std::string samplesFolder() {
  const fs::path folder = MANETSTAT_SAMPLES;
  // Empty when the folder is absent, for the caller to test.
  return fs::is_directory(folder) ? folder.string() : std::string();
}

}  // namespace testing_support
