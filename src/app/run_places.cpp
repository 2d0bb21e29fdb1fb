// The places of a run, compared as normal absolute paths.
#include "app/run_places.h"

#include "core/file_names.h"

namespace {

// Whether path lies inside folder (both normal paths).
bool isInside(const std::string& path, std::string folder) {
  // The closing slash keeps a sibling with the same beginning out: "/a/run2/x" does not lie in
  // "/a/run", because it is compared with "/a/run/".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // Strictly longer, so a folder does not count as inside itself.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

std::optional<std::string> outputProblem(platform::FileSystem& files, const std::string& output) {
  if (files.pathExists(output) && !files.isDirectory(output)) return "--output: " + output + " is not a folder";
  // This check really makes the folder, and nothing here removes it again if a later check refuses
  // the run.
  const platform::FolderCreation made = files.makeDirectory(output);
  if (made == platform::FolderCreation::ParentMissing) {
    return "--output: " + output + " cannot be created (does the folder above it exist?)";
  }
  if (made != platform::FolderCreation::Created && made != platform::FolderCreation::AlreadyExists) {
    return "--output: " + output + " cannot be made a folder (is it a link that leads nowhere?)";
  }
  // Asks about a file name inside the folder, since a folder that exists may still refuse new
  // files.
  if (!files.canWrite(filenames::folderPrefix(output, '/') + ".manetstat-probe")) return "--output: " + output + " cannot be written";
  return std::nullopt;
}

std::optional<std::string> logProblem(platform::FileSystem& files, const RunPlaces& places) {
  const std::string& log = places.log;
  if (files.isDirectory(log)) return "--log: " + log + " cannot be written";
  // Both sides are normalised before each comparison, so another spelling of the same place, such
  // as one with "x/../" in it, is still recognised.
  const std::string normal = platform::normalPath(log);
  for (const std::string& input : places.inputs) {
    if (platform::normalPath(input) == normal) return "--log: " + log + " is an input of this run; name another file";
  }
  for (const std::string& folder : places.inputFolders) {
    if (isInside(normal, platform::normalPath(folder))) {
      return "--log: " + log + " lies in " + platform::toNativePath(folder) + ", which this run reads";
    }
  }
  for (const std::string& folder : places.resultFolders) {
    if (isInside(normal, platform::normalPath(folder))) {
      return "--log: " + log + " lies in " + platform::toNativePath(folder) + ", where this run writes its results; name a file elsewhere";
    }
  }
  // Comes last, so a log that names an input or lies in a folder of the run is refused for that
  // reason, even when it could be written.
  if (!files.canWrite(log)) return "--log: " + log + " cannot be written";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> placeProblem(platform::FileSystem& files, const RunPlaces& places) {
  // The output folder goes first because its check creates it: a log placed directly in a new
  // output folder then has its folder by the time canWrite is asked. An empty string skips the
  // check of that place.
  if (!places.output.empty()) {
    if (std::optional<std::string> problem = outputProblem(files, places.output)) return problem;
  }
  if (!places.log.empty()) return logProblem(files, places);
  return std::nullopt;
}
