// Reading the first number of each static statistics file into replicate tables.
#include "workbook/static_workbook.h"

#include <array>
#include <sstream>

#include "core/file_names.h"
#include "core/messages.h"
#include "platform/filesystem.h"
#include "static/static_files.h"
#include "workbook/scenario_list.h"

namespace {

bool readScenario(RunContext& context, const WorkbookInput& input, const ScenarioName& scenario,
                  std::array<ReplicateTable, 4>& tables) {
  const std::string folder = scenarioOutputFolder(input, scenario);
  for (size_t k = 0; k < kSummarisedStaticFiles.size(); ++k) {
    const std::string path = folder + kSummarisedStaticFiles[k].name;
    const std::unique_ptr<std::istream> in = context.files.openForReading(path);
    if (!in) {
      logFileFailure(context, kSummarisedStaticFiles[k].workbookFailure, path);
      return false;
    }
    std::ostringstream text;
    text << in->rdbuf();
    const StaticValues read = staticValues(text.str(), 1);  // the sheet shows the first value
    if (read.problem != StaticValues::None) {
      logFileFailure(context, read.problem == StaticValues::DynamicLayout ? kNotStaticMessage : messages::kNotANumberIn, path);
      return false;
    }
    tables[k].store(scenario, read.values[0]);
  }
  return true;
}

}  // namespace

Outcome buildStaticWorkbook(RunContext& context, const WorkbookSettings& settings) {
  Outcome outcome = Outcome::Failed;
  const std::optional<WorkbookInput> input = readWorkbookInput(context, settings, outcome);
  if (!input) return outcome;
  std::array<ReplicateTable, 4> tables;
  for (const ScenarioName& scenario : input->scenarios) {
    if (!readScenario(context, *input, scenario, tables)) return Outcome::Failed;
  }
  std::vector<StatisticBlock> blocks;
  for (size_t k = 0; k < tables.size(); ++k) blocks.push_back(tables[k].block(kSummarisedStaticFiles[k].workbookTitle, *input));
  return writeWorkbook(context, *input, settings.pattern, [&](WorkbookWriter& writer) {
    writer.writeHeader();
    writer.writeWorksheet("Static Stats", blocks);
    writer.writeFooter();
  });
}
