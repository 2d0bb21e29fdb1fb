// Reading the static statistics files and writing their means.
#include "summary/static_summary.h"

#include <array>
#include <optional>
#include <sstream>

#include "core/file_names.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "static/static_files.h"
#include "summary/folder_scan.h"

namespace {

struct StaticFile {
  const char* name;
  const char* failure;
  int values;
};

constexpr std::array<StaticFile, 4> kStaticFiles = {{
    {filenames::kComponents, "Unable to open components file:\n", 1},
    {filenames::kAverageNeighbours, "Unable to open average neighbours file:\n", 1},
    {filenames::kDiameter, "Unable to open diameter file:\n", 2},
    {filenames::kAveragePathLength, "Unable to open path lengths file:\n", 2},
}};

// Per file, its one or two values summed over the scenarios.
using StaticSums = std::array<std::array<double, 2>, kStaticFiles.size()>;

bool readScenario(RunContext& context, const ScenarioEntry& entry, StaticSums& sums) {
  for (size_t k = 0; k < kStaticFiles.size(); ++k) {
    const std::string path = entry.outputFolder + kStaticFiles[k].name;
    auto in = openScenarioFile(context, path, kStaticFiles[k].failure);
    if (!in) return false;
    std::ostringstream text;
    text << in->rdbuf();
    if (!isStaticLayout(text.str())) {
      logFailure(context, kNotStaticMessage + path + "\n");
      return false;
    }
    std::istringstream values(text.str());
    for (int v = 0; v < kStaticFiles[k].values; ++v) {
      double value = 0;
      if (!(values >> value)) value = 0;
      sums[k][static_cast<size_t>(v)] += value;
    }
  }
  return true;
}

}  // namespace

Outcome summarizeStatic(RunContext& context, const SummarySettings& settings) {
  openRunLog(context);
  if (settings.folder == "EXIT") return Outcome::Completed;  // exactly: no case folding here
  Outcome outcome = Outcome::Failed;
  const std::optional<ScanResult> scan = scanScenarioFolder(context, settings, outcome);
  if (!scan) return outcome;
  StaticSums sums{};
  for (const ScenarioEntry& entry : scan->entries) {
    if (!readScenario(context, entry, sums)) return Outcome::Failed;
  }
  const double n = static_cast<double>(scan->entries.size());
  const auto mean = [&](size_t file, size_t value) { return formatNumber(sums[file][value] / n); };
  platform::clearConsole();
  context.runLog << "Creating ouput files...\n";
  const std::optional<std::string> prefix = createSummaryFolder(context, *scan, settings.pattern);
  if (!prefix) return Outcome::Failed;
  const std::vector<SummaryFile> files = {
      {filenames::kComponentsSummary, mean(0, 0)},
      {filenames::kAverageNeighboursSummary, mean(1, 0)},
      {filenames::kAveragePathLengthSummary, mean(3, 0) + " " + mean(3, 1)},
      {filenames::kDiameterSummary, mean(2, 0) + " " + mean(2, 1)},
      {filenames::kFilesList, scan->filesList},
  };
  return writeSummaryFiles(context, *prefix, files) ? Outcome::Completed : Outcome::Failed;
}
