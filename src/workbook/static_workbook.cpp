// Reading the first number of each static statistics file into replicate tables.
#include "workbook/static_workbook.h"

#include <array>
#include <sstream>

#include "core/file_names.h"
#include "core/messages.h"
#include "platform/filesystem.h"
#include "static/static_files.h"
#include "core/measured_range.h"
#include "core/run_log.h"
#include "workbook/scenario_list.h"

namespace {

// Stops at the first file that fails, which can leave some tables filled and others not; the
// caller must then give the tables up.
bool readScenario(RunContext& context, const WorkbookInput& input, const ScenarioName& scenario,
                  std::array<ReplicateTable, 4>& tables, RangeAgreement& ranges) {
  const std::string folder = scenarioOutputFolder(input, scenario);
  // Comes before any value is stored, so a scenario measured at another range adds nothing to the
  // tables. The name is cut at its last dot: "Scenario10-1.txt" is passed as "Scenario10-1".
  if (const auto mixed = ranges.disagreement(context.files, scenario.name.substr(0, scenario.name.rfind('.')), folder + filenames::kStaticCsv)) {
    logFailure(context, *mixed);
    return false;
  }
  // A file and its table share the index k, so the order of kSummarisedStaticFiles decides which
  // title a value ends up under.
  for (size_t k = 0; k < kSummarisedStaticFiles.size(); ++k) {
    const std::string path = folder + kSummarisedStaticFiles[k].name;
    const std::unique_ptr<std::istream> in = context.files.openForReading(path);
    if (!in) {
      logFileFailure(context, kSummarisedStaticFiles[k].workbookFailure, path);
      return false;
    }
    std::ostringstream text;
    // The text is read whole because staticValues() judges the layout as well as the number.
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
  // The exit word also gives no input, but with Completed, so outcome is passed on and not
  // replaced by Failed.
  if (!input) return outcome;
  std::array<ReplicateTable, 4> tables;
  // Shared by all scenarios, since one alone has nothing to disagree with.
  RangeAgreement ranges;  // every scenario's statistics at one range
  for (const ScenarioName& scenario : input->scenarios) {
    // One bad scenario ends the operation before writeWorkbook() is called, so no workbook is
    // written from part of the list.
    if (!readScenario(context, *input, scenario, tables, ranges)) return Outcome::Failed;
  }
  std::vector<StatisticBlock> blocks;
  for (size_t k = 0; k < tables.size(); ++k) blocks.push_back(tables[k].block(kSummarisedStaticFiles[k].workbookTitle, *input));
  return writeWorkbook(context, *input, settings.pattern, [&](WorkbookWriter& writer) {
    writer.writeHeader();
    writer.writeWorksheet("Static Stats", blocks);
    writer.writeFooter();
  });
}
