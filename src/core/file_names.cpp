// Path composition for the files the tool writes.
#include "core/file_names.h"

namespace filenames {

// Builds and takes apart paths purely as text, without touching the disk. scenarioFiles splits a
// scenario's name into stem and base once, and the ScenarioFiles methods join those parts anew at
// each call, so an output root or separator set afterwards still takes effect. In the other
// direction, statisticsFolder recovers the folder from a finished trace path. Both "/" and the
// backslash count as separators wherever a path is searched.
std::optional<std::string> withoutExtension(const std::string& path, const std::string& extension) {
  if (path.size() < extension.size() || path.compare(path.size() - extension.size(), extension.size(), extension) != 0) {
    return std::nullopt;
  }
  return path.substr(0, path.size() - extension.size());
}

std::string baseName(const std::string& path) {
  const size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string extensionOf(const std::string& path) {
  // The folders are cut off first, so a dot in one of them is not taken for an extension:
  // "a.b/run" gives "".
  const std::string name = baseName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

std::string traceName(const std::string& base) { return base + kTraceSuffix; }

// Nodes count from 0 and the files from 1: stem "run." and node 0 give "run.1.trj".
std::string opnetTrajectoryName(const std::string& stem, int node) { return stem + std::to_string(node + 1) + ".trj"; }

std::string folderPrefix(const std::string& folder, char separator) {
  const bool hasSeparator = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
  return hasSeparator ? folder : folder + separator;
}

std::string summaryFolder(const std::string& folder, const std::string& pattern, const std::string& outputRoot) {
  // With an output root the scanned folder drops out of the path: "study/" and "S5" give
  // "study/S5.summary", with root "out" they give "out/S5.summary".
  return (outputRoot.empty() ? folder : folderPrefix(outputRoot, '/')) + pattern + kSummarySuffix;
}

std::optional<std::string> statisticsFolder(const std::string& tracePath) {
  const std::string suffix = kOutputFolderSuffix;
  // The last " output" that ends a folder name, so that a scenario folder whose own path holds
  // " output" still gives the trace's folder; otherwise the first " output" and the character
  // after it.
  for (size_t position = tracePath.rfind(suffix); position != std::string::npos;
       position = position == 0 ? std::string::npos : tracePath.rfind(suffix, position - 1)) {
    // In "a output/b output_out.txt" the last match is followed by "_", so the search steps back
    // to the first one and returns "a output/".
    const size_t end = position + suffix.size();
    if (end < tracePath.size() && (tracePath[end] == '/' || tracePath[end] == '\\')) return tracePath.substr(0, end + 1);
  }
  const size_t first = tracePath.find(suffix);
  if (first == std::string::npos) return std::nullopt;
  // The extra character may lie past the end of the path; substr then stops at the end.
  return tracePath.substr(0, first + suffix.size() + 1);
}

std::string statisticsFile(const std::string& folder, const std::string& name) {
  return folderPrefix(folder, '/') + name;
}

std::string dynamicSnapshotFile(const std::string& folder, int snapshotNumber) {
  return dynamicSnapshotFile(folder, std::to_string(snapshotNumber));
}

std::string dynamicSnapshotFile(const std::string& folder, const std::string& second) {
  return statisticsFile(folder, "graphViz_" + second + ".dot");
}

std::string ScenarioFiles::outputFolder() const {
  // Under an output root the base replaces the stem, whose own folders would otherwise be repeated
  // there: stem "sc/run1" and root "out" give "out/run1 output".
  const std::string stemFolder = (outputRoot.empty() ? folder + stem : folderPrefix(outputRoot, '/') + base) + kOutputFolderSuffix;
  return stemFolder + outputSeparator;
}

std::string ScenarioFiles::trace() const { return outputFolder() + traceName(base); }

std::string ScenarioFiles::statistics(const std::string& file) const {
  // Joined here and not through outputFolder(), because these paths take "/" whatever
  // outputSeparator is.
  if (!outputRoot.empty()) return folderPrefix(outputRoot, '/') + base + kOutputFolderSuffix + "/" + file;
  return folder + stem + kOutputFolderSuffix + "/" + file;
}


std::optional<ScenarioFiles> scenarioFiles(const std::string& folder, const std::string& name,
                                           const std::string& extension) {
  const std::optional<std::string> stem = withoutExtension(name, extension);
  if (!stem) return std::nullopt;
  ScenarioFiles files;
  files.folder = folder;
  files.name = name;
  files.stem = *stem;
  files.base = baseName(*stem);
  return files;
}

}  // namespace filenames
