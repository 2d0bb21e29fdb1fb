/*
 * Turns the path given for a run into its statistics folder and its trace, then opens that trace
 * for work that needs all of it. existingRunFiles puts an existence check in front of runFilesOf,
 * and openRunTrace takes the pair they return. A failure comes back as an empty optional with
 * problem filled in; on success problem is left as it was.
 */
#include "trace/run_files.h"

#include "core/file_names.h"

RunFiles runFilesOf(platform::FileSystem& files, const std::string& path) {
  if (!files.isDirectory(path)) return {filenames::statisticsFolder(path).value_or(""), path};
  RunFiles run{filenames::folderPrefix(path, '/'), ""};
  const auto traces = files.listDirectory(path, std::string("*") + filenames::kTraceSuffix);
  // Several traces leave run.trace empty rather than picking one of them, and openRunTrace then
  // answers with noTrace.
  if (traces && traces->size() == 1) run.trace = run.folder + traces->front();
  return run;
}

std::optional<RunFiles> existingRunFiles(platform::FileSystem& files, const std::string& path, std::string& problem) {
  if (files.pathExists(path)) return runFilesOf(files, path);
  problem = platform::toNativePath(path) + ": no such run or trace";
  return std::nullopt;
}

std::optional<OpenTrace> openRunTrace(platform::FileSystem& files, const RunFiles& run, const std::string& noTrace,
                                      std::string& problem, size_t recordBudget) {
  TraceOpening how;
  how.recordBudget = recordBudget;
  how.besideIn = run.folder;
  OpenTrace trace = run.trace.empty() ? OpenTrace{} : openTrace(files, run.trace, how);
  if (!trace.opened) {
    problem = noTrace;
    return std::nullopt;
  }
  if (!trace.whole()) {
    problem = platform::toNativePath(run.trace) + ": not a whole trace";
    return std::nullopt;
  }
  return trace;
}
