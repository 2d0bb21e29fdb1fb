// Reading the static statistics files and writing their means.
#include "summary/static_summary.h"

#include <array>
#include <optional>
#include <sstream>

#include "core/file_names.h"
#include "core/measured_range.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "static/static_files.h"
#include "summary/folder_scan.h"
#include "summary/tidy_summary.h"

namespace {

// Per file, its one or two values summed over the scenarios.
using StaticSums = std::array<std::array<double, 2>, kSummarisedStaticFiles.size()>;

// Adds one scenario's values to the sums. On false the reason is already logged and the sums may
// hold part of this scenario, so the caller must drop them.
bool readScenario(RunContext& context, const ScenarioEntry& entry, StaticSums& sums, RangeAgreement& ranges) {
  // The range is compared before any figure is added, because means over different ranges would
  // mix unlike networks.
  if (const auto mixed = ranges.disagreement(context.files, entry.baseName, entry.files.statistics(filenames::kStaticCsv))) {
    logFailure(context, *mixed);
    return false;
  }
  for (size_t k = 0; k < kSummarisedStaticFiles.size(); ++k) {
    const SummarisedStaticFile& file = kSummarisedStaticFiles[k];
    const std::string path = entry.files.statistics(file.name);
    auto in = openScenarioFile(context, path, file.summaryFailure);
    if (!in) return false;
    std::ostringstream text;
    // An empty file puts nothing into the text, which staticValues then reports as not a number.
    text << in->rdbuf();
    const StaticValues read = staticValues(text.str(), file.values);
    if (read.problem != StaticValues::None) {
      logFailure(context, read.problem == StaticValues::DynamicLayout ? kNotStaticMessage + path + "\n"
                                                                      : messages::notANumberIn(path));
      return false;
    }
    // A file with one value leaves its second sum at 0, and that sum is not written.
    for (int v = 0; v < file.values; ++v) sums[k][static_cast<size_t>(v)] += read.values[static_cast<size_t>(v)];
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
  // The braces set every sum to 0, which the additions rely on.
  StaticSums sums{};
  RangeAgreement ranges;  // every scenario's statistics at one range
  for (const ScenarioEntry& entry : scan->entries) {
    // All scenarios are read before the folder is created, so a bad file leaves no new summary
    // behind.
    if (!readScenario(context, entry, sums, ranges)) return Outcome::Failed;
  }
  // The scan returns at least two entries, so n cannot be 0.
  const double n = static_cast<double>(scan->entries.size());
  // Components of 1 and 2 in two scenarios give 3 / 2, written as "1.5".
  const auto mean = [&](size_t file, size_t value) { return formatNumber(sums[file][value] / n); };
  context.clearConsole();
  context.runLog << "Creating ouput files...\n";
  const std::optional<std::string> prefix = createSummaryFolder(context, *scan, settings.pattern);
  if (!prefix) return Outcome::Failed;
  // Where a file has two values, index 0 is hops and index 1 metres: diameters "2 200" and "4 400"
  // become "3 300".
  std::vector<SummaryFile> files = {
      {filenames::kComponentsSummary, mean(kStaticComponents, 0)},
      {filenames::kAverageNeighboursSummary, mean(kStaticNeighbours, 0)},
      {filenames::kAveragePathLengthSummary, mean(kStaticPathLength, 0) + " " + mean(kStaticPathLength, 1)},
      {filenames::kDiameterSummary, mean(kStaticDiameter, 0) + " " + mean(kStaticDiameter, 1)},
      {filenames::kFilesList, scan->filesList},
  };
  const TidySummary tidy = tidySummary(context, *scan, AnalysisType::Static, 0, settings.style.tableRequired);
  const bool written = writeSummaryFiles(context, *prefix, files, tidy.table);
  // A refused table does not hold back the other files; they are written first and the operation
  // then fails.
  return written && !tidy.refused ? Outcome::Completed : Outcome::Failed;
}
