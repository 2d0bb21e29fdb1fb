// Reading the dynamic statistics of every listed scenario into replicate tables.
#include "workbook/dynamic_workbook.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/conversions.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/lines.h"
#include "dynamic/statistics_files.h"
#include "platform/filesystem.h"
#include "core/measured_range.h"
#include "core/run_log.h"
#include "workbook/scenario_list.h"

namespace {

// The four values of the topology at one step, in block order.
constexpr std::array<const char*, 4> kTopologyTitles = {
    "Number of Connected Components", "Average Number of Neighbours", "Average Path Length (Hops)",
    "Network Diameter (Hops)"};

// The per-step files a workbook reads (their first value, in the analysis' layout), and what it
// says when one cannot be read.
struct StepFile {
  StatisticsFile file;
  const char* failure;
};
constexpr std::array<StepFile, 4> kStepFiles = {{
    {StatisticsFile::Components, "Unable to open components file:\n"},
    {StatisticsFile::AverageNeighbours, "Unable to open average neighbours file:\n"},
    {StatisticsFile::AveragePathLength, "Unable to open average path lengths file:\n"},
    {StatisticsFile::Diameter, "Unable to open diameters file:\n"},
}};

struct DynamicTables {
  std::array<ReplicateTable, 4> links;  // created per second, broken per second, totals
  std::array<ReplicateTable, 4> first;  // topology at the first sample
  std::array<ReplicateTable, 4> atM;    // topology at step M
  RangeAgreement ranges;                // every scenario's statistics at one range
};

// Values read from a statistics file: empty when the file is missing or short, and whether a
// value that should be a number is not one.
template <size_t Count>
struct FileValues {
  std::optional<std::array<double, Count>> values;
  bool notANumber = false;
};

// The first value of a line of a file of that layout, as a number.
std::optional<double> firstValue(const std::string& line, StepFileLayout layout) {
  const std::vector<std::string_view> words = splitWords(line);
  const size_t at = static_cast<size_t>(layout.leadingWords);
  return words.size() > at ? statisticNumber(words[at]) : std::nullopt;
}

// The first-sample and step-M values of a per-step file; empty when it has fewer lines.
FileValues<2> readStepValues(platform::FileSystem& files, const std::string& path, StepFileLayout layout, long long m) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  std::string line, first;
  for (long long step = 0; in && step <= m && readLine(*in, line); ++step) {
    if (step == 0) first = line;
    if (step < m) continue;
    const std::optional<double> atFirst = firstValue(first, layout), atM = firstValue(line, layout);
    if (!atFirst || !atM) return {std::nullopt, true};
    return {std::array<double, 2>{*atFirst, *atM}, false};
  }
  return {};
}

// The links trailer: total added, total broken, added per second, broken per second, each the
// word after the line's colon.
FileValues<4> readLinksTrailer(platform::FileSystem& files, const std::string& path) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  std::string line;
  while (in && readLine(*in, line) && line.find("Total") == std::string::npos) {
  }
  if (!in || line.find("Total") == std::string::npos) return {};
  std::array<double, 4> values{};
  for (size_t k = 0; k < values.size(); ++k) {
    if (k > 0 && !readLine(*in, line)) return {};
    const size_t colon = line.find(':');
    const std::vector<std::string_view> words =
        splitWords(colon == std::string::npos ? std::string_view() : std::string_view(line).substr(colon + 1));
    const std::optional<double> value = words.empty() ? std::nullopt : statisticNumber(words[0]);
    if (!value) return {std::nullopt, true};
    values[k] = *value;
  }
  return {values, false};
}

// Logs why the values could not be read; true when they were.
template <size_t Count>
bool wasRead(RunContext& context, const FileValues<Count>& read, const char* failure, const std::string& path) {
  if (read.values) return true;
  logFileFailure(context, read.notANumber ? messages::kNotANumberIn : failure, path);
  return false;
}

bool readScenario(RunContext& context, const WorkbookInput& input, const ScenarioName& scenario, long long m,
                  DynamicTables& tables) {
  const std::string folder = scenarioOutputFolder(input, scenario);
  if (const auto mixed = tables.ranges.disagreement(context.files, scenario.name.substr(0, scenario.name.rfind('.')), folder + filenames::kSamplesCsv)) {
    logFailure(context, *mixed);
    return false;
  }
  const std::string linksPath = folder + filenames::kLinks;
  const FileValues<4> trailer = readLinksTrailer(context.files, linksPath);
  if (!wasRead(context, trailer, "Unable to open links file:\n", linksPath)) return false;
  const size_t order[] = {2, 3, 0, 1};  // the sheet shows the rates first, then the totals
  for (size_t k = 0; k < 4; ++k) tables.links[k].store(scenario, (*trailer.values)[order[k]]);
  for (size_t k = 0; k < kStepFiles.size(); ++k) {
    const std::string path = folder + statisticsFileName(kStepFiles[k].file);
    const FileValues<2> read = readStepValues(context.files, path, stepFileLayout(kStepFiles[k].file), m);
    if (!wasRead(context, read, kStepFiles[k].failure, path)) return false;
    tables.first[k].store(scenario, (*read.values)[0]);
    tables.atM[k].store(scenario, (*read.values)[1]);
  }
  return true;
}

std::vector<StatisticBlock> topologyBlocks(const std::array<ReplicateTable, 4>& tables, const WorkbookInput& input) {
  std::vector<StatisticBlock> blocks;
  for (size_t k = 0; k < tables.size(); ++k) blocks.push_back(tables[k].block(kTopologyTitles[k], input));
  return blocks;
}

}  // namespace

Outcome buildDynamicWorkbook(RunContext& context, const WorkbookSettings& settings) {
  Outcome outcome = Outcome::Failed;
  const std::optional<WorkbookInput> input = readWorkbookInput(context, settings, outcome);
  if (!input) return outcome;
  const std::string runTimePath = input->summaryFolder + filenames::kRunTime;
  const std::unique_ptr<std::istream> runTimeFile = context.files.openForReading(runTimePath);
  long long m = 0;
  if (!runTimeFile || !(*runTimeFile >> m)) {
    logFileFailure(context, "Unable to open run time file:\n", runTimePath);
    return Outcome::Failed;
  }
  DynamicTables tables;
  for (const ScenarioName& scenario : input->scenarios) {
    if (!readScenario(context, *input, scenario, m, tables)) return Outcome::Failed;
  }
  const std::string seconds = std::to_string(m);
  return writeWorkbook(context, *input, settings.pattern, [&](WorkbookWriter& writer) {
    writer.writeHeader();
    writer.writeWorksheet(" Stats over Simulation Run",
                          {tables.links[0].block("Average # Links Created per second", *input),
                           tables.links[1].block("Average # Links Broken per second", *input),
                           tables.links[2].block("Total Links Created in " + seconds + "s", *input),
                           tables.links[3].block("Total Links Broken in " + seconds + "s", *input)});
    writer.writeWorksheet("Stats at 1 Second", topologyBlocks(tables.first, *input));
    writer.writeWorksheet("Stats at " + seconds + " Seconds", topologyBlocks(tables.atM, *input));
    writer.writeFooter();
  });
}
