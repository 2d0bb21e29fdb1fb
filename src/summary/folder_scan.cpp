// Folder scan, pattern matching and the summary folder.
#include "summary/folder_scan.h"

#include <re2/re2.h>

#include "core/messages.h"
#include "core/file_names.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "platform/staged_files.h"
#include "scenario/scenario_list.h"

namespace {

// Logs why the scan ends the operation.
std::nullopt_t stop(RunContext& context, const std::string& message) {
  // Returns an empty optional so that a caller can log and leave in one statement. It does not
  // touch the outcome, which scanScenarioFolder has already set to Failed.
  context.clearConsole();
  logFailure(context, message);
  context.clearConsole();
  return std::nullopt;
}

// The matched scenarios; the pattern is searched anywhere in each name.
ScanResult matchNames(RunContext& context, const std::vector<Scenario>& scenarios, const RE2& expression,
                      const std::string& folder) {
  // The list text and the entries are filled together and keep the order of scenarios. outputRoot
  // is left for the caller to set.
  ScanResult scan;
  scan.folder = folder;
  context.runLog << "Beginning to search folder...\n";
  for (const Scenario& scenario : scenarios) {
    const std::string& name = scenario.files.name;
    if (!RE2::PartialMatch(name, expression)) continue;
    scan.filesList += name + "\n";
    scan.entries.push_back({name, scenario.files.stem, scenario.files});
    context.clearConsole();
    context.runLog << "Beginning to search folder...\n" << scan.entries.size() << " files found\n";
  }
  return scan;
}

}  // namespace

std::optional<ScanResult> scanScenarioFolder(RunContext& context, const SummarySettings& settings, Outcome& outcome) {
  // Set first, so that each stop below ends as Failed without naming it. Only an unknown extension
  // and a full scan change it to Completed.
  outcome = Outcome::Failed;
  const std::string& pattern = settings.pattern;
  const std::string folder = filenames::folderPrefix(settings.folder, '/');
  context.clearConsole();
  if (!context.files.isDirectory(folder)) return stop(context, messages::kPathNotValid);
  // An extension of no known kind ends quietly: no message and no scan, yet Completed. Callers
  // must therefore test the optional and not just the outcome.
  if (!kindOfExtension(settings.extension)) {
    outcome = Outcome::Completed;
    return std::nullopt;
  }
  // Matching takes time linear in the name, and a pattern too large or too deeply nested to
  // compile is refused rather than followed.
  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingLatin1);  // names and patterns as bytes
  // RE2 would otherwise print its own message for a bad pattern; the failure is reported through
  // ok() below.
  options.set_log_errors(false);
  // The added parts accept any run of question marks, including none, on either side. As the
  // search is not anchored, they do not narrow the matches, and an empty pattern matches every
  // name.
  const RE2 expression("\\?*" + pattern + "\\?*", options);
  if (!expression.ok()) return stop(context, "Invalid pattern: " + pattern + "\n");
  ScenarioSelection selection;
  selection.path = folder;
  selection.folder = true;
  selection.extension = settings.extension;
  selection.listing = Listing::Summaries;
  selection.outputRoot = settings.outputRoot;
  const ScenarioList list = listScenarios(context.files, selection);
  if (list.status != ListStatus::Listed || list.scenarios.empty()) return stop(context, "\n\nInvalid handle\n\n");
  ScanResult scan = matchNames(context, list.scenarios, expression, folder);
  scan.outputRoot = settings.outputRoot;
  if (scan.entries.empty()) {
    return stop(context, "No matches for " + pattern + " found in any files of the directory:\n" + folder);
  }
  // A summary averages over scenarios, so a single match is refused too. Callers can rely on at
  // least two entries.
  if (scan.entries.size() == 1) {
    return stop(context, "Only 1 file was found matching " + pattern + " in the directory:\n" + folder + "\n");
  }
  outcome = Outcome::Completed;
  return scan;
}

// Returns the folder with its trailing separator, ready for file names to be appended. An existing
// folder is reused.
std::optional<std::string> createSummaryFolder(RunContext& context, const ScanResult& scan, const std::string& pattern) {
  const std::string folder = filenames::summaryFolder(scan.folder, pattern, scan.outputRoot);
  switch (context.files.makeDirectory(folder)) {
    case platform::FolderCreation::ParentMissing:
      logFailure(context, "\nError: path for folder creation not found.\n");
      return std::nullopt;
    case platform::FolderCreation::AlreadyExists:
      context.runLog << "\n" << folder << " already exists.\nOutput file will be created within the folder.\n";
      break;
    case platform::FolderCreation::Created:
    // A failed creation does not stop here; writeSummaryFiles reports the file that could not be
    // created.
    case platform::FolderCreation::Failed:
      break;
  }
  return filenames::folderPrefix(folder, '/');
}

// The caller owns the stream. On failure the message is already logged, so a null result needs no
// further report.
std::unique_ptr<std::istream> openScenarioFile(RunContext& context, const std::string& path, const char* failure) {
  std::unique_ptr<std::istream> in = context.files.openForReading(path);
  if (in) return in;
  context.clearConsole();
  logFailure(context, failure + path + "\n");
  context.clearConsole();
  return nullptr;
}

// files is taken by value so that the table can join the batch without changing the caller's list.
bool writeSummaryFiles(RunContext& context, const std::string& prefix, std::vector<SummaryFile> files,
                       const std::optional<std::string>& table) {
  if (table) files.push_back({filenames::kSummaryCsv, *table});
  const bool written = writeSummaryFiles(context, prefix, files);
  // Without a table, one from an earlier run would sit beside newer means, so it is removed, but
  // only after the new files are in place. A failed write leaves it alone.
  if (written && !table) context.files.removeFile(prefix + filenames::kSummaryCsv);
  return written;
}

bool writeSummaryFiles(RunContext& context, const std::string& prefix, const std::vector<SummaryFile>& files) {
  platform::StagedFiles staged(context.files);
  for (const SummaryFile& file : files) {
    // create can give null; that file is then passed over and the result of commit decides.
    if (std::ostream* out = staged.create(prefix + file.name)) *out << file.text;
  }
  // The files are written to the staging first and commit puts them in place; it gives the path
  // that failed, or nothing on success.
  const std::optional<std::string> failed = staged.commit();
  if (failed) logFileFailure(context, "Unable to create output file:\n" + *failed + "\n");
  return !failed;
}
