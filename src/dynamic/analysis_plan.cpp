// Planning a trace's analysis: each check in the order its refusal is said.
#include "dynamic/analysis_plan.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "core/csv.h"
#include "core/file_names.h"
#include "core/number_text.h"
#include "topology/radio.h"

namespace {

std::string shown(const OpenTrace& trace) { return platform::toNativePath(trace.path); }

// Why the run's radio does not fit the trace (no heights, types it does not hold); empty when it
// does, and when the trace's header cannot be read (the analysis then says why).
std::optional<std::string> radioProblem(const RadioSettings& radio, const OpenTrace& trace) {
  if (trace.folder.empty() || !trace.opened || (!radio.threeD && radio.rangeByType.empty())) return std::nullopt;
  if (radio.threeD && !trace.header) return std::nullopt;
  if (radio.threeD && !trace.header->heights) return shown(trace) + ": --3d: the trace has no heights (convert its input with --3d)";
  if (radio.rangeByType.empty()) return std::nullopt;
  const std::optional<std::string> problem = typeProblem(trace.types, radio);
  return problem ? std::optional<std::string>(shown(trace) + ": " + *problem) : std::nullopt;
}

// The journeys of the run: one start every so many samples (the seconds between two samples are
// --journey-every's own when the trace's clock cannot be read: the analysis then says why).
std::variant<std::optional<JourneySettings>, std::string> journeysOf(const TraceSettings& settings, const OpenTrace& trace) {
  if (!settings.journeys) return std::nullopt;
  const bool clocked = trace.clock && trace.header;
  const double sampleSeconds = clocked ? trace.clock->samples().seconds(trace.clock->sampleEvery(*trace.header)) : settings.journeys->every;
  const std::variant<int, std::string> every = startEveryOf(*settings.journeys, sampleSeconds);
  if (const std::string* problem = std::get_if<std::string>(&every)) return shown(trace) + ": " + *problem;
  return JourneySettings{std::get<int>(every), settings.journeys->hops, settings.sampling.sources, settings.sampling.seed};
}

// The ranges of the samples table an earlier run left in folder besides own, in the table's order
// (as the run takes them: whole metres, or a flag run's decimals).
std::vector<double> earlierRanges(platform::FileSystem& files, const std::string& folder, double own, bool decimals) {
  std::vector<double> ranges;
  const std::optional<CsvTable> table = readCsvTable(files, filenames::statisticsFile(folder, filenames::kSamplesCsv));
  for (const std::vector<std::string>& row : table ? table->rows : std::vector<std::vector<std::string>>{}) {
    const std::optional<double> read = row.empty() ? std::nullopt : wholeNumber(row.front());
    if (!read) continue;
    const double range = decimals ? *read : wholeMetres(*read);
    if (range == own || std::find(ranges.begin(), ranges.end(), range) != ranges.end()) continue;
    ranges.push_back(range);
  }
  return ranges;
}

// The run's ranges: its first in place of the trace's own when given, then the further ones (or,
// without ranges of its own, those an earlier run's tables hold). A flag run takes them as given,
// decimals too; a command file in whole metres.
void planRanges(platform::FileSystem& files, const TraceSettings& settings, const TraceHeader& header, AnalysisPlan& plan) {
  const Ranges& ranges = settings.ranges;
  const bool decimals = settings.style.namesInputFaults;
  const double own = decimals && header.rangeFits ? header.rangeMetres : header.range;
  const double first = ranges.given && !ranges.metres.empty() ? ranges.metres.front() : own;
  plan.ranges.push_back(rangeRunOf(first, 0, decimals));
  plan.rangesOfTables = settings.keepsTableRanges && !ranges.given;
  const std::vector<double> further =
      plan.rangesOfTables ? earlierRanges(files, plan.folder, plan.ranges.front().reach, decimals) : ranges.further();
  for (double range : further) plan.ranges.push_back(rangeRunOf(range, plan.ranges.size(), decimals));
}

// The sampled record nearest to record (the first of two as near).
int nearestSample(const std::vector<int>& sampled, int record) {
  const auto after = std::lower_bound(sampled.begin(), sampled.end(), record);
  if (after == sampled.begin()) return sampled.front();
  if (after == sampled.end()) return sampled.back();
  return record - *(after - 1) <= *after - record ? *(after - 1) : *after;
}

// The record whose snapshot is drawn; a flag run's --snapshot at a second without a sample takes
// the nearest sample.
void planSnapshot(const TraceSettings& settings, const OpenTrace& trace, AnalysisPlan& plan) {
  const TraceClock& clock = *trace.clock;
  plan.snapshotAt = clock.snapshotRecord(settings.afterConversion, settings.snapshotWanted, settings.snapshotTime, *trace.header);
  const std::vector<int>& sampled = plan.sampled;
  if (!settings.style.nearestSnapshot || !settings.snapshotWanted || !plan.snapshotAt || sampled.empty() ||
      std::binary_search(sampled.begin(), sampled.end(), *plan.snapshotAt)) {
    return;
  }
  const double wanted = clock.recordOf(settings.snapshotTime);
  plan.snapshotAt = nearestSample(sampled, static_cast<int>(std::min(std::max(std::round(wanted), 0.0), 2e9)));
  plan.snapshotMoved = true;
}

// The nodes and the radio over them: with radio options the stations after the trace's nodes (a
// node without an id named by its number); why the stations cannot join them.
std::optional<std::string> planNodes(const RadioSettings& radio, const OpenTrace& trace, AnalysisPlan& plan) {
  plan.movingNodes = trace.header->nodeCount;
  plan.nodeCount = plan.movingNodes;
  plan.ids = trace.ids;
  if (!radio.given()) return std::nullopt;
  std::vector<std::string> ids = trace.ids;
  ids.resize(static_cast<size_t>(plan.movingNodes));
  for (size_t node = 0; node < ids.size(); ++node) {
    if (ids[node].empty()) ids[node] = std::to_string(node);
  }
  std::variant<RunRadio, std::string> built = runRadioOf(radio, std::move(ids), trace.types, static_cast<size_t>(plan.movingNodes));
  if (const std::string* clash = std::get_if<std::string>(&built)) return *clash;
  const RunRadio& run = std::get<RunRadio>(built);
  plan.radio = sampleRadioOf(run);
  plan.ids = run.ids;
  if (!radio.rangeByType.empty()) plan.types = run.types;
  plan.nodeCount = static_cast<int>(run.ids.size());
  return std::nullopt;
}

PlannedAnalysis refused(std::string why, bool beforeReading) {
  PlannedAnalysis planned;
  planned.refusal = std::move(why) + "\n";
  planned.refusedBeforeReading = beforeReading;
  return planned;
}

}  // namespace

TraceOpening traceOpeningOf(const TraceSettings& settings, size_t recordBudget) {
  TraceOpening how;
  how.runTimeLimit = settings.runTimeLimit;
  how.minimumNodes = settings.style.minimumNodes;
  how.recordBudget = recordBudget;
  return how;
}

std::string statisticsFolderUnder(const std::string& folder, const std::string& root) {
  if (root.empty()) return folder;
  const std::string name = filenames::baseName(folder.substr(0, folder.size() - 1));
  return filenames::folderPrefix(root, '/') + name + "/";
}

SampleRequest AnalysisPlan::sampleRequest(const SourceSampling& sampling) const {
  SampleRequest request;
  for (const RangeRun& range : ranges) request.ranges.push_back(range.reach);
  request.seconds = sampled;
  request.sampling = sampling;
  return request;
}

PlannedAnalysis planAnalysis(platform::FileSystem& files, const TraceSettings& settings, const OpenTrace& trace) {
  if (std::optional<std::string> problem = radioProblem(settings.radio, trace)) return refused(std::move(*problem), true);
  std::variant<std::optional<JourneySettings>, std::string> journeys = journeysOf(settings, trace);
  if (std::string* problem = std::get_if<std::string>(&journeys)) return refused(std::move(*problem), true);
  if (!trace.whole() || trace.folder.empty()) return {};
  AnalysisPlan plan;
  plan.folder = statisticsFolderUnder(trace.folder, settings.outputRoot);
  plan.journeys = std::get<std::optional<JourneySettings>>(journeys);
  plan.sampled = trace.clock->sampledRecords(*trace.header);
  if (const std::optional<std::string> problem =
          plan.journeys ? journeyMemoryProblem(*plan.journeys, trace.header->nodeCount, plan.sampled.size()) : std::nullopt) {
    return refused(shown(trace) + ": " + *problem, false);
  }
  if (std::optional<std::string> clash = planNodes(settings.radio, trace, plan)) return refused(shown(trace) + ": " + *clash, false);
  planRanges(files, settings, *trace.header, plan);
  planSnapshot(settings, trace, plan);
  plan.optionalFiles = optionalFilesOf(settings.journeys.has_value(), settings.contacts);
  PlannedAnalysis planned;
  planned.plan = std::move(plan);
  return planned;
}
