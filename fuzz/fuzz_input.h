// What every fuzz target shares: the input as text, and a workspace in memory to run an
// operation on it with the tool's own run (no disk, no console).
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/run.h"
#include "platform/memory_file_system.h"

inline std::string inputText(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Runs the command file text on files, as the tool does; the exit status. recordBudget: the
// records a replay holds at once (0: the tool's own).
inline int runInMemory(platform::MemoryFileSystem& files, const std::string& command, size_t recordBudget = 0) {
  files.addFile("command.txt", command);
  std::istringstream noInput;
  std::ostringstream console, errors;
  RunContext context(files, noInput, console);
  if (recordBudget > 0) context.recordBudget = recordBudget;
  return runCommandFileToEnd(context, errors, "command.txt");
}
