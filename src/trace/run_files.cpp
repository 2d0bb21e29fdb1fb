#include "trace/run_files.h"

#include <sstream>
#include <variant>

#include "core/conversions.h"
#include "core/file_names.h"
#include "core/lines.h"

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

std::optional<RunTrace> readRunTrace(platform::FileSystem& files, const RunFiles& run, const std::string& noTrace,
                                     std::string& problem, size_t recordBudget) {
  std::unique_ptr<std::istream> in = run.trace.empty() ? nullptr : files.openForReading(run.trace);
  if (!in) {
    problem = noTrace;
    return std::nullopt;
  }
  problem = platform::toNativePath(run.trace) + ": not a whole trace";
  try {
    const std::variant<TraceClock, ClockProblem> read = TraceClock::read(*in, 0);
    if (!std::holds_alternative<TraceClock>(read)) return std::nullopt;
    const TraceClock& clock = std::get<TraceClock>(read);
    in->clear();
    in->seekg(0);
    TraceHeader header = readTraceHeader(*in);
    std::optional<RecordWindows> windows = RecordWindows::scanBlocks(*in, header.nodeCount, clock.lastRecord(), clock.recordsAreSamples(), header.heights);
    if (!windows) return std::nullopt;
    RunTrace trace{std::move(header), clock, std::make_unique<TraceRecords>(std::move(in), std::move(*windows), recordBudget), {}};
    if (const auto text = platform::readWholeFile(files, filenames::statisticsFile(run.folder, filenames::kNodeIds))) {
      std::istringstream lines(*text);
      for (std::string line; readLine(lines, line);) trace.ids.push_back(line);
    }
    for (size_t k = trace.ids.size(); k < static_cast<size_t>(trace.header.nodeCount); ++k) trace.ids.push_back(std::to_string(k));
    problem.clear();
    return trace;
  } catch (const BadConversion&) {
    return std::nullopt;
  }
}
