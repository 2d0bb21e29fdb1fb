// Where an analysed run lies: its statistics folder, and its trace when that folder holds one.
// A run is named by that folder ("<name> output") or by its trace.
#pragma once

#include <string>

#include "platform/filesystem.h"

struct RunFiles {
  std::string folder;  // ends with "/"; empty when path is neither
  std::string trace;   // empty when the folder holds no single trace
};

RunFiles runFilesOf(platform::FileSystem& files, const std::string& path);
