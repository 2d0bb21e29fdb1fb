// Job lists for schedulers, and the gathering of the jobs' run logs.
#include "app/sweep.h"

#include <algorithm>
#include <sstream>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/lines.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "platform/staged_files.h"

namespace {

// The job of a listed scenario: its folder run restricted to it (a scenario of a folder), or the
// scenario file itself.
SweepJob jobOf(const std::string& folder, const Scenario& scenario) {
  const std::string jobFolder = platform::toNativePath(scenario.files.statistics(filenames::kJobFolder));
  // An empty folder marks a scenario given as a file: the job runs on that file and its only stays
  // empty. Otherwise the job runs on the folder, narrowed to this scenario by the --only flag that
  // jobCommand adds.
  return folder.empty() ? SweepJob{scenario.files.name, "", jobFolder, scenario.kind}
                        : SweepJob{folder, scenario.files.name, jobFolder, scenario.kind};
}

ScenarioSelection selectionOf(const SweepRequest& request, const std::string& path, bool folder) {
  ScenarioSelection selection;
  selection.path = path;
  selection.folder = folder;
  // A folder is searched for the request's extension, while a file brings its own, so files of
  // different extensions can stand in one request.
  selection.extension = folder ? request.folderExtension : filenames::extensionOf(path);
  selection.skipTraces = request.staticAnalysis;
  selection.only = request.only;
  selection.outputRoot = request.outputRoot;
  return selection;
}

std::optional<SweepPart> folderPart(platform::FileSystem& files, const SweepRequest& request, const std::string& folder,
                                    std::string& problem) {
  const ScenarioList list = listScenarios(files, selectionOf(request, folder, true));
  // The header is the line a folder run puts in its run log. gatherJobs writes it once for the
  // part and strips it from each job's log.
  SweepPart part{messages::folderLocated(folder), {}};
  for (const Scenario& scenario : list.scenarios) part.jobs.push_back(jobOf(folder, scenario));
  if (part.jobs.empty()) {
    problem = "no " + request.folderExtension + " scenarios in " + folder;
    return std::nullopt;
  }
  return part;
}

// The job's run log and exit status, as the job left them, and whether the status is older than
// the log (left by an earlier run of the job).
struct JobTrace {
  std::optional<std::string> log;
  std::optional<std::string> status;
  bool staleStatus = false;
};

JobTrace traceOf(platform::FileSystem& files, const SweepJob& job) {
  // These are the places jobCommand leads to: it enters the job's folder before running, and
  // writes the status there.
  const std::string logPath = job.folder + "/" + kRunLogName, statusPath = job.folder + "/" + filenames::kJobStatus;
  JobTrace trace{platform::readWholeFile(files, logPath), platform::readWholeFile(files, statusPath)};
  if (trace.status) {
    std::istringstream in(*trace.status);
    // Keeps the first line only, which drops the line break that echo adds, so the status can be
    // compared with "0". The stream holds its own copy, so writing back into the same string does
    // no harm.
    readLine(in, *trace.status);
    const std::optional<long long> logTime = files.modifiedAt(logPath), statusTime = files.modifiedAt(statusPath);
    // jobCommand writes the status after the run has ended, so a finished job's status is no older
    // than its log. With the log at 200 and the status at 100 the status is stale; equal times, or
    // a time that cannot be had, count as current.
    trace.staleStatus = logTime && statusTime && *statusTime < *logTime;
  }
  return trace;
}

// A job's run log without the header its folder run wrote first.
std::string withoutHeader(const std::string& log, const std::string& header) {
  // A log that does not begin with the header is kept whole, as is each log of a part whose header
  // is empty.
  const bool starts = !header.empty() && log.compare(0, header.size(), header) == 0;
  return starts ? log.substr(header.size()) : log;
}

}  // namespace

// Makes one part for each path, in the order given; gatherJobs numbers the jobs in that order. The
// first path without scenarios ends the whole request with the reason in problem, and the parts
// made so far are dropped.
std::optional<std::vector<SweepPart>> sweepJobs(platform::FileSystem& files, const SweepRequest& request,
                                                std::string& problem) {
  std::vector<SweepPart> parts;
  for (const std::string& given : request.paths) {
    // Each job changes to its own folder before it runs, where a relative path would point
    // elsewhere.
    const std::string path = platform::absolutePath(given);
    if (files.isDirectory(path)) {
      std::optional<SweepPart> part = folderPart(files, request, path, problem);
      if (!part) return std::nullopt;
      parts.push_back(std::move(*part));
      continue;
    }
    const ScenarioList list = listScenarios(files, selectionOf(request, path, false));
    if (!files.pathExists(path) || list.scenarios.empty()) {
      problem = "no scenario file " + given;
      return std::nullopt;
    }
    parts.push_back(SweepPart{"", {jobOf("", list.scenarios.front())}});
  }
  return parts;
}

// Returns the word as one shell argument. Words made only of the listed characters stay bare;
// others, the empty word included, go in single quotes.
std::string shellWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                              "0123456789_-./,:=+@%") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
  // opens them again: it's becomes 'it'\''s'.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Builds one line for a shell. The parentheses make a subshell, so cd and exit do not affect the
// caller, and a failure to prepare the folder exits with 1 before the run starts. The run's status
// is saved at once, because echo would replace $?, and is then both written to the file and
// returned. Relative paths in program or flags are resolved from the job's folder.
std::string jobCommand(const std::string& program, const std::string& subcommand, const SweepJob& job,
                       const std::vector<std::string>& flags) {
  std::string run = shellWord(program) + " " + subcommand + " " + shellWord(job.path);
  // A name that starts with "-" is joined to its flag, so it is never read as a flag itself.
  if (!job.only.empty()) run += job.only[0] == '-' ? " " + shellWord("--only=" + job.only) : " --only " + shellWord(job.only);
  for (const std::string& flag : flags) run += " " + shellWord(flag);
  const std::string status = filenames::kJobStatus;
  // An earlier run's status goes first, so a run that is killed leaves none.
  return "(mkdir -p " + shellWord(job.folder) + " && cd " + shellWord(job.folder) + " && rm -f " + status + " || exit 1; " +
         run + " --jobs 1; status=$?; echo $status > " + status + "; exit $status)";
}

// Returns the first scenario whose name holds a control character or a backslash; a line break,
// for one, would split the single line that jobCommand returns. Jobs of scenarios given as files
// have an empty only, so they pass.
std::optional<std::string> unplannableName(const std::vector<SweepPart>& parts) {
  for (const SweepPart& part : parts) {
    for (const SweepJob& job : part.jobs) {
      const std::string path = job.scenario();
      // The name alone: the folder before it is the user's own path, spelt as given.
      const bool unplannable = std::any_of(job.only.begin(), job.only.end(), [](char c) {
        return isControlCharacter(c) || c == '\\';
      });
      if (unplannable) return path;
    }
  }
  return std::nullopt;
}

Outcome gatherJobs(RunContext& context, std::ostream& errors, const std::vector<SweepPart>& parts) {
  platform::StagedFiles staged(context.files);
  // The log is null when it cannot be created; the jobs are still counted and reported, which is
  // why each write to it is guarded.
  std::ostream* log = staged.create(runLogPath(context));
  int number = 0, failed = 0, missing = 0;
  for (const SweepPart& part : parts) {
    if (log) *log << part.header;
    for (const SweepJob& job : part.jobs) {
      const JobTrace trace = traceOf(context.files, job);
      ++number;
      if (log && trace.log) *log << withoutHeader(*trace.log, part.header);
      // The order of these cases matters. A status without a log means the job ended without
      // leaving one, so it counts as failed. A missing or stale status beside a log means the job
      // did not finish, and neither file means it did not run; both count as missing. Only then is
      // the status itself compared with "0".
      if (trace.status && !trace.log) {
        ++failed;
        errors << "job " << number << " failed (exit status " << *trace.status << ", no run log): " << job.scenario() << "\n";
      } else if (!trace.log || !trace.status || trace.staleStatus) {
        ++missing;
        errors << "job " << number << (trace.log ? " did not finish: " : " did not run: ") << job.scenario() << "\n";
      } else if (*trace.status != "0") {
        ++failed;
        errors << "job " << number << " failed (exit status " << *trace.status << "): " << job.scenario() << "\n";
      }
    }
  }
  // The gathered log is put in place only after the last job was read; if that fails, the outcome
  // is Failed even when each job finished.
  const std::optional<std::string> unwritten = staged.commit();
  if (unwritten) errors << "Unable to write file: " << *unwritten << "\n";
  // Finished jobs are what remains: of 10 jobs with 2 failed and 1 missing, 7 are finished.
  errors << "gathered " << number << " jobs: " << number - failed - missing << " finished, " << failed << " failed, "
         << missing << " missing\n";
  return failed + missing == 0 && !unwritten ? Outcome::Completed : Outcome::Failed;
}
