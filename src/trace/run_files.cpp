#include "trace/run_files.h"

#include "core/file_names.h"

RunFiles runFilesOf(platform::FileSystem& files, const std::string& path) {
  if (!files.isDirectory(path)) return {filenames::statisticsFolder(path).value_or(""), path};
  RunFiles run{filenames::folderPrefix(path, '/'), ""};
  const auto traces = files.listDirectory(path, std::string("*") + filenames::kTraceSuffix);
  if (traces && traces->size() == 1) run.trace = run.folder + traces->front();
  return run;
}

std::optional<RunFiles> existingRunFiles(platform::FileSystem& files, const std::string& path, std::string& problem) {
  if (files.pathExists(path)) return runFilesOf(files, path);
  problem = platform::toNativePath(path) + ": no such run or trace";
  return std::nullopt;
}
