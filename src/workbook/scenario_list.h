// The scenarios of a summary folder ("files.txt"), named Scenario<N>-<k>.txt: N nodes, replicate
// k. Both workbooks start here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "workbook/workbook_settings.h"
#include "workbook/workbook_writer.h"

struct ScenarioName {
  std::string name;  // "Scenario50-3.txt"
  std::string base;  // "Scenario50-3"
  int nodeCount = 0;
  int replicate = 0;
};

// Empty optional when the name is not Scenario<N>-<k>.txt with N >= 1 and k >= 1.
std::optional<ScenarioName> parseScenarioName(const std::string& name);

inline constexpr int kMaxReplicates = 25;

struct WorkbookInput {
  std::string folder;         // the scenarios' folder, ending in a separator
  std::string outputRoot;     // where their output folders and the summary lie; empty: in folder
  std::string summaryFolder;  // folder (or the root) + pattern + ".summary" + separator
  std::vector<ScenarioName> scenarios;
  std::vector<int> nodeCounts;  // distinct, ascending
  int replicateCount = 0;       // the largest replicate number
};

// The output folder of a listed scenario, in the form the workbooks' messages show.
std::string scenarioOutputFolder(const WorkbookInput& input, const ScenarioName& scenario);

// Opens the run log, checks the folder of scenarios and reads the summary's "files.txt". Empty
// optional when the operation ends here (logged); outcome then says whether that was a failure
// or the EXIT word.
std::optional<WorkbookInput> readWorkbookInput(RunContext& context, const WorkbookSettings& settings, Outcome& outcome);

// One value per node count and replicate; replicates never read stay empty.
class ReplicateTable {
 public:
  void store(const ScenarioName& scenario, double value);
  // A block of the table: a row per node count of the input, replicates 1..R.
  StatisticBlock block(const std::string& title, const WorkbookInput& input) const;

 private:
  std::map<int, std::map<int, double>> values_;  // node count -> replicate -> value
};

// Logs why the workbook stops: the message and the path of the file.
void logFileFailure(RunContext& context, const std::string& message, const std::string& path);

// Writes the workbook into the summary folder through the workbook writer; logs
// "Unable to create spreadsheet:" with the final path when it cannot be written.
Outcome writeWorkbook(RunContext& context, const WorkbookInput& input, const std::string& pattern,
                      const std::function<void(WorkbookWriter&)>& write);
