// Runs the tool's operations in-process on files held in memory: the same code path as the
// binary, without a process or a disk.
#pragma once

#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/process.h"
#include "test_support.h"

namespace testing_support {

class MemoryWorkspace {
 public:
  void write(const std::string& path, const std::string& text) { files_.addFile(path, text); }
  void makeFolder(const std::string& path) { files_.addFolder(path); }
  // The file's text; empty when there is no such file.
  std::string read(const std::string& path) const { return files_.text(path).value_or(""); }
  bool exists(const std::string& path) { return files_.pathExists(path); }
  void remove(const std::string& path) { files_.removeTree(path); }
  platform::MemoryFileSystem& files() { return files_; }

  // Writes "command.txt" and runs it as the tool does, with console input from stdinText.
  ToolRun run(const std::string& commandText, const std::string& stdinText = "");
  // Runs the "command.txt" that is there.
  ToolRun runWritten(const std::string& stdinText);
  // Runs a subcommand with its flags (the arguments after the program name); the programs it
  // starts are the machine's unless a stand-in is given.
  ToolRun runFlags(const std::vector<std::string>& arguments, platform::Programs* programs = nullptr, unsigned threads = 0);
  // The records a replay holds at once in the runs that follow (0: the tool's own budget).
  void holdRecords(size_t budget) { recordBudget_ = budget; }
  // The reported points a reader holds before it spills them to a scratch file (0: the tool's own).
  void spillAfter(size_t points) { spillBudget_ = points; }

 private:
  platform::MemoryFileSystem files_;
  size_t recordBudget_ = 0;
  size_t spillBudget_ = 0;
};

}  // namespace testing_support
