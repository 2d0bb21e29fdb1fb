// A sweep as separate jobs for a scheduler (GNU parallel, a Slurm job array): the job list, one
// shell command per scenario, and afterwards the jobs' run logs gathered in scenario order.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "scenario/scenario_list.h"

// One scenario as a job: the path it is given (a folder, with the scenario's name as "--only",
// so that it runs exactly as in a run of the whole folder; or a scenario file), and its working
// folder "<base name> output/job", where its "out.put" and "exit_status" go.
struct SweepJob {
  std::string path;
  std::string only;  // empty for a scenario file
  std::string folder;
  std::optional<ScenarioKind> kind;

  std::string scenario() const { return only.empty() ? path : path + "/" + only; }
};

// The jobs of one path given: a folder's scenarios in the order a folder run takes them, with the
// line that run writes first; or one scenario file.
struct SweepPart {
  std::string header;  // "\nFile path <folder> has been located.\n\n"; empty for a file
  std::vector<SweepJob> jobs;
};

// What a sweep is made of: the paths given (folders or scenario files), the extension a folder is
// scanned for, and whether it is the static analysis (which skips traces, and spells paths with
// "/").
struct SweepRequest {
  std::vector<std::string> paths;
  std::string folderExtension;
  bool staticAnalysis = false;
  std::string only;  // a folder's one scenario to take; empty: every one
  std::string outputRoot;  // where the output folders (and so the job folders) lie; empty: beside
};

// The jobs of the request, read from the disk; empty optional (problem says why) when a path is
// neither a scenario file nor a folder with scenarios.
std::optional<std::vector<SweepPart>> sweepJobs(platform::FileSystem& files, const SweepRequest& request,
                                                std::string& problem);

// word as one word of a POSIX shell: unchanged when it holds only characters no shell treats
// specially, else in single quotes (a quote inside as '\'').
std::string shellWord(const std::string& word);

// The job's command line: makes its folder, runs program with subcommand on the job's path, its
// "--only" and the flags with "--jobs 1" there, leaves the exit status in "exit_status", and exits with it.
std::string jobCommand(const std::string& program, const std::string& subcommand, const SweepJob& job,
                       const std::vector<std::string>& flags);

// The first scenario of a folder whose name holds a line break or another control character,
// which a job list (one job a line) cannot carry, or a backslash, which the tool reads as a folder
// separator; empty optional when there is none.
std::optional<std::string> unplannableName(const std::vector<SweepPart>& parts);

// Writes "out.put" in the working folder: each part's header and its jobs' run logs in order (a
// job of a folder writes the header first too; it is taken once).
// Says on errors which jobs failed (a status other than 0, or a status without a run log), did not
// finish (a run log without a status, or with a status older than it) or did not run, and a
// closing count. Failed when one did.
Outcome gatherJobs(RunContext& context, std::ostream& errors, const std::vector<SweepPart>& parts);
