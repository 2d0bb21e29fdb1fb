// Clearing what an earlier run left.
#include "core/stale_files.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "core/file_names.h"
#include "platform/staged_files.h"

namespace {

// The name without its snapshot suffix (".neato.dot", ".dot" or ".png"); empty without one.
std::string stemOf(const std::string& name) {
  for (const std::string suffix : {".neato.dot", ".dot", ".png"}) {
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return name.substr(0, name.size() - suffix.size());
    }
  }
  return "";
}

// A sample's second as a snapshot names it: whole ("117") or exact timing's ("3.5", "1e-05").
bool isSecond(const std::string& id) {
  char* end = nullptr;
  if (id.empty() || id.find_first_not_of("0123456789.e+-") != std::string::npos || !std::isdigit(static_cast<unsigned char>(id[0]))) {
    return false;
  }
  std::strtod(id.c_str(), &end);
  return *end == '\0';
}

// True when name is a snapshot file of the kind asked for: "graphViz_<second>" or
// "graphViz_static", then ".dot", ".neato.dot" or ".png".
bool isSnapshot(const std::string& name, bool staticSnapshot) {
  const std::string prefix = "graphViz_";
  const std::string stem = stemOf(name);
  if (stem.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string id = stem.substr(prefix.size());
  return staticSnapshot ? id == "static" : isSecond(id);
}

}  // namespace

int removeStaleFiles(platform::FileSystem& files, const std::string& folder, const StaleFiles& stale) {
  const std::string prefix = filenames::folderPrefix(folder, '/');
  std::vector<std::string> gone;
  for (const std::string& name : files.listDirectory(prefix, "*").value_or(std::vector<std::string>{})) {
    const bool snapshot = (stale.snapshots || stale.staticSnapshot) && isSnapshot(name, stale.staticSnapshot) &&
                          stemOf(name) != stemOf(stale.kept);
    const bool temporary = stale.temporaries && filenames::withoutExtension(name, platform::kTemporarySuffix).has_value();
    if (snapshot || temporary) gone.push_back(prefix + name);
  }
  const std::string plots = prefix + filenames::kPlotsFolder;
  if (stale.plots) {
    for (const std::string& name : files.listDirectory(plots, "*").value_or(std::vector<std::string>{})) {
      gone.push_back(plots + "/" + name);
    }
  }
  for (const std::string& path : gone) files.removeFile(path);
  if (stale.plots) files.removeEmptyFolder(plots);
  return static_cast<int>(gone.size());
}
