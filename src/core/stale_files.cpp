// Clearing what an earlier run left.
#include "core/stale_files.h"

#include <vector>

#include "core/file_names.h"
#include "platform/staged_files.h"

namespace {

// True when name is a snapshot file of the kind asked for: "graphViz_<digits>" or
// "graphViz_static", then ".dot", ".neato.dot" or ".png".
bool isSnapshot(const std::string& name, bool staticSnapshot) {
  const std::string prefix = "graphViz_";
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t dot = name.find('.');
  const std::string id = name.substr(prefix.size(), dot == std::string::npos ? std::string::npos : dot - prefix.size());
  const std::string rest = dot == std::string::npos ? "" : name.substr(dot);
  if (rest != ".dot" && rest != ".neato.dot" && rest != ".png") return false;
  if (staticSnapshot) return id == "static";
  return !id.empty() && id.find_first_not_of("0123456789") == std::string::npos;
}

std::string stemOf(const std::string& name) { return name.substr(0, name.find('.')); }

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
