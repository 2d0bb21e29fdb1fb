// The scan shared by the summaries: the scenario files of a folder whose names match a pattern,
// where their statistics lie, and the summary folder the means go into.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/run_context.h"
#include "summary/summary_settings.h"

struct ScenarioEntry {
  std::string name;          // "Scenario50-1.txt"
  std::string baseName;      // "Scenario50-1"
  filenames::ScenarioFiles files;  // its statistics: files.statistics(name)
};

struct ScanResult {
  std::string folder;  // the scanned folder, ending in "/"
  std::string outputRoot;  // where the output folders lie and the summary goes; empty: in folder
  std::vector<ScenarioEntry> entries;
  std::string filesList;  // each matched name and "\n", in match order
};

// Lists the files of the scenario kind (".txt" NS2, ".xml" OPNET, ".scen" CORE for the extension
// ".imn") in settings.folder, sorted, and keeps those whose name contains a match of the pattern
// (a regular expression in RE2 syntax). Logs the scan's messages. Empty optional when the operation
// ends here: outcome then tells whether that was a failure (no match, one match, bad folder or
// pattern) or a silent stop (an unknown scenario kind).
std::optional<ScanResult> scanScenarioFolder(RunContext& context, const SummarySettings& settings, Outcome& outcome);

// Creates the summary folder and returns the prefix of every summary file (the folder and "/");
// empty optional (logged) when its parent is missing.
std::optional<std::string> createSummaryFolder(RunContext& context, const ScanResult& scan, const std::string& pattern);

// Opens a file of a matched scenario; when it cannot be opened, logs failure and the path and
// returns nullptr (the summary then ends).
std::unique_ptr<std::istream> openScenarioFile(RunContext& context, const std::string& path, const char* failure);

struct SummaryFile {
  const char* name;
  std::string text;
};

// Writes each file's text to prefix + name; the files replace the earlier ones together, once
// all are written. Logs "Unable to create output file:" with the file that failed and returns
// false (the earlier files stay) when one cannot be written.
bool writeSummaryFiles(RunContext& context, const std::string& prefix, const std::vector<SummaryFile>& files);

// writeSummaryFiles, with the tidy table when there is one; without, an earlier table of the
// folder is removed, so no table is left that the other files do not match.
bool writeSummaryFiles(RunContext& context, const std::string& prefix, std::vector<SummaryFile> files,
                       const std::optional<std::string>& table);
