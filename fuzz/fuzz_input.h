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

// Runs the command file text on files, as the tool does; the exit status.
inline int runInMemory(platform::MemoryFileSystem& files, const std::string& command) {
  files.addFile("command.txt", command);
  std::istringstream noInput;
  std::ostringstream console, errors;
  RunContext context(files, noInput, console);
  return runCommandFileToEnd(context, errors, "command.txt");
}
