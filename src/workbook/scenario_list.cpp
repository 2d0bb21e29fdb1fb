// Scenario names, the summary's list of them, and the replicate tables.
#include "workbook/scenario_list.h"

#include <algorithm>
#include <re2/re2.h>

#include "core/messages.h"
#include "core/file_names.h"
#include "core/lines.h"
#include "core/conversions.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "scenario/scenario_kind.h"

// The whole name must match, so text before or after it is refused. At most nine digits are taken
// for each number, which keeps the largest, 999999999, within an int.
std::optional<ScenarioName> parseScenarioName(const std::string& name) {
  static const RE2 kNumbering("Scenario([0-9]{1,9})-([0-9]{1,9})\\.txt");
  int nodes = 0, replicate = 0;
  if (!RE2::FullMatch(name, kNumbering, &nodes, &replicate)) return std::nullopt;
  // Replicates count from 1 because block() uses replicate - 1 as an index.
  if (nodes < 1 || replicate < 1) return std::nullopt;
  // Cuts the four characters of ".txt": "Scenario50-3.txt" has 16, which leaves the 12 of
  // "Scenario50-3".
  return ScenarioName{name, name.substr(0, name.size() - 4), nodes, replicate};
}

void logFileFailure(RunContext& context, const std::string& message, const std::string& path) {
  context.clearConsole();
  logFailure(context, message + path + "\n");
  context.clearConsole();
}

namespace {

// Returns nullopt so that a caller can log and leave in one statement. It doesn't touch outcome,
// which must already say Failed.
std::nullopt_t stop(RunContext& context, const std::string& message) {
  context.clearConsole();
  logFailure(context, message);
  context.clearConsole();
  return std::nullopt;
}

}  // namespace

std::optional<WorkbookInput> readWorkbookInput(RunContext& context, const WorkbookSettings& settings, Outcome& outcome) {
  openRunLog(context);
  // Failed stands until the list has been read and checked, so the early returns below need not
  // set it. Only the exit word and the full success change it.
  outcome = Outcome::Failed;
  if (isExitWord(settings.folder)) {
    outcome = Outcome::Completed;
    return std::nullopt;
  }
  const std::string& pattern = settings.pattern;
  WorkbookInput input;
  input.folder = filenames::folderPrefix(settings.folder, '\\');
  context.clearConsole();
  if (!context.files.isDirectory(input.folder)) return stop(context, messages::kPathNotValid);
  input.outputRoot = settings.outputRoot;
  input.summaryFolder = filenames::folderPrefix(filenames::summaryFolder(input.folder, pattern, input.outputRoot), '\\');
  const std::string listPath = input.summaryFolder + filenames::kFilesList;
  const std::unique_ptr<std::istream> list = context.files.openForReading(listPath);
  if (!list) {
    logFileFailure(context, "Unable to open file_names file:\n", listPath);
    return std::nullopt;
  }
  for (std::string line; readLine(*list, line);) {
    if (line.empty()) continue;
    const std::optional<ScenarioName> scenario = parseScenarioName(line);
    if (!scenario) return stop(context, "Scenario name does not follow Scenario<N>-<k>.txt: " + line + "\n");
    input.scenarios.push_back(*scenario);
    // The largest replicate number, not how many there are: a list of Scenario10-1 and
    // Scenario10-7 gives 7, and so seven columns, five of them empty.
    input.replicateCount = std::max(input.replicateCount, scenario->replicate);
    // Node counts are gathered once each in the order of the list, and sorted after the loop for
    // the order of the rows.
    if (std::find(input.nodeCounts.begin(), input.nodeCounts.end(), scenario->nodeCount) == input.nodeCounts.end()) {
      input.nodeCounts.push_back(scenario->nodeCount);
    }
  }
  if (input.scenarios.empty()) return stop(context, "No scenario listed in:\n" + listPath + "\n");
  std::sort(input.nodeCounts.begin(), input.nodeCounts.end());
  // The limit is on the replicate number, so a single Scenario10-26.txt is enough to stop the
  // operation.
  if (input.replicateCount > kMaxReplicates) return stop(context, "Number of scenarios exceeds limit\n");
  outcome = Outcome::Completed;
  return input;
}

std::string scenarioOutputFolder(const WorkbookInput& input, const ScenarioName& scenario) {
  // The result is dereferenced without a check, so scenario must come from parseScenarioName().
  filenames::ScenarioFiles files = *filenames::scenarioFiles(input.folder, scenario.name, extensionOf(ScenarioKind::Ns2));
  files.outputRoot = input.outputRoot;
  return files.outputFolder();
}

void ReplicateTable::store(const ScenarioName& scenario, double value) {
  // A scenario stored twice keeps the later value.
  values_[scenario.nodeCount][scenario.replicate] = value;
}

// Needs the input whose scenarios were stored: its replicateCount is the largest replicate, which
// keeps each index below within the row.
StatisticBlock ReplicateTable::block(const std::string& title, const WorkbookInput& input) const {
  StatisticBlock block{title, input.replicateCount, {}};
  for (int nodes : input.nodeCounts) {
    // Each row starts with all its cells empty, and a node count with no stored value stays a row
    // of empty cells. Replicate 1 goes into cell 0.
    StatisticRow row{nodes, std::vector<std::optional<double>>(static_cast<size_t>(input.replicateCount))};
    const auto found = values_.find(nodes);
    if (found != values_.end()) {
      for (const auto& [replicate, value] : found->second) row.replicates[static_cast<size_t>(replicate - 1)] = value;
    }
    block.rows.push_back(std::move(row));
  }
  return block;
}

Outcome writeWorkbook(RunContext& context, const WorkbookInput& input, const std::string& pattern,
                      const std::function<void(WorkbookWriter&)>& write) {
  const std::string path = input.summaryFolder + pattern + filenames::kWorkbookSuffix;
  if (writeWorkbookFile(context.files, path, write)) return Outcome::Completed;
  logFileFailure(context, "Unable to create spreadsheet:\n", path);
  return Outcome::Failed;
}
