// Path composition for the files the tool writes.
#include "driver/file_names.h"

namespace filenames {

// Cuts at the first occurrence of the suffix and keeps one character more, the separator: a
// 4-character suffix at position 10 gives the first 15 characters. A path without the suffix gives
// nullopt.
std::optional<std::string> statisticsFolder(const std::string& tracePath) {
  const std::string suffix = kOutputFolderSuffix;
  const size_t position = tracePath.find(suffix);
  if (position == std::string::npos) return std::nullopt;
  return tracePath.substr(0, position + suffix.size() + 1);
}

std::string statisticsFile(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

std::string dynamicSnapshotFile(const std::string& folder, int snapshotNumber) {
  return folder + "/graphViz_" + std::to_string(snapshotNumber) + ".dot";
}

}  // namespace filenames
