// Where an analysed run lies: its statistics folder, and its trace when that folder holds one.
// A run is named by that folder ("<name> output") or by its trace.
#pragma once

#include <optional>
#include <string>

#include "platform/filesystem.h"

struct RunFiles {
  std::string folder;  // ends with "/"; empty when path is neither
  std::string trace;   // empty when the folder holds no single trace
};

RunFiles runFilesOf(platform::FileSystem& files, const std::string& path);
// The same for a path that must exist: empty, with problem ("<path>: no such run or trace"), when
// it does not.
std::optional<RunFiles> existingRunFiles(platform::FileSystem& files, const std::string& path, std::string& problem);
