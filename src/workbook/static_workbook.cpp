// Reading the first number of each static statistics file into replicate tables.
#include "workbook/static_workbook.h"

#include <array>
#include <sstream>

#include "core/file_names.h"
#include "platform/filesystem.h"
#include "static/static_files.h"
#include "workbook/scenario_list.h"

namespace {

struct StaticFile {
  const char* name;
  const char* failure;
  const char* title;
};
constexpr std::array<StaticFile, 4> kStaticFiles = {{
    {filenames::kComponents, "Unable to open components file:\n", "Number of Connected Components"},
    {filenames::kAverageNeighbours, "Unable to open average neighbours file:\n", "Average Number of Neighbours"},
    {filenames::kAveragePathLength, "Unable to open average path lengths file:\n", "Average Path Length (Hops)"},
    {filenames::kDiameter, "Unable to open diameters file:\n", "Network Diameter (Hops)"},
}};

bool readScenario(RunContext& context, const WorkbookInput& input, const ScenarioName& scenario,
                  std::array<ReplicateTable, 4>& tables) {
  const std::string folder = input.folder + scenario.base + filenames::kOutputFolderSuffix + "\\";
  for (size_t k = 0; k < kStaticFiles.size(); ++k) {
    const std::string path = folder + kStaticFiles[k].name;
    std::ifstream in = platform::openForReading(path);
    if (!in.is_open()) {
      logFileFailure(context, kStaticFiles[k].failure, path);
      return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!isStaticLayout(text.str())) {
      logFileFailure(context, kNotStaticMessage, path);
      return false;
    }
    std::istringstream values(text.str());
    double value = 0;
    if (!(values >> value)) value = 0;
    tables[k].store(scenario, value);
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
  for (size_t k = 0; k < tables.size(); ++k) blocks.push_back(tables[k].block(kStaticFiles[k].title, *input));
  return writeWorkbook(context, *input, settings.pattern, [&](WorkbookWriter& writer) {
    writer.writeHeader();
    writer.writeWorksheet("Static Stats", blocks);
    writer.writeFooter();
  });
}
