// Loading a trace and replaying it sample by sample.
#include "dynamic/analyse_trace.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>
#include <string>

#include "core/messages.h"
#include "core/conversions.h"
#include "core/csv.h"
#include "core/file_names.h"
#include "core/stale_files.h"
#include "core/lines.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "dynamic/dynamic_statistics.h"
#include "dynamic/statistics_files.h"
#include "dynamic/trace_radio.h"
#include "trace/record_windows.h"
#include "trace/trace_clock.h"
#include "trace/trace_reader.h"
#include "platform/filesystem.h"
#include "platform/interrupt.h"
#include "topology/dot_snapshot.h"

namespace {

struct LoadedTrace {
  std::string folder;       // statistics folder
  std::string inputFolder;  // the trace's own folder (its node ids lie there)
  TraceHeader header;
  TraceClock clock;
  std::unique_ptr<TraceRecords> records;
  SampleRadio radio;

  int runTime() const { return clock.lastRecord(); }
  int sampleEvery() const { return clock.sampleEvery(header); }
};

// Logs why the trace is refused; the analysis then stops.
std::nullopt_t refuse(RunContext& context, const std::string& message) {
  logFailure(context, message);
  return std::nullopt;
}

// A file the analysis cannot make or write.
std::nullopt_t refuseFile(RunContext& context, const std::string& message) {
  logFileFailure(context, message);
  return std::nullopt;
}

std::nullopt_t refuseIncomplete(RunContext& context, const std::string& path) {
  return refuse(context, "Reached end of file\nIncomplete trace:\n" + path + "\n");
}

bool writeRunTimeFile(platform::FileSystem& files, const std::string& path, const std::string& runTime) {
  const std::unique_ptr<std::ostream> out = files.openForWriting(path);
  return out && (*out << runTime).flush();
}

std::string headerMessage(const std::string& path, const TraceHeader& header) {
  return path + "\nNumber of Nodes: " + std::to_string(header.nodeCount) +
         " Refresh Interval: " + std::to_string(header.interval) +
         " Transmission Range: " + std::to_string(header.range) + "\n";
}

// Everything before the replay: run time, "run_time.txt", header and records.
// The folder the statistics of a trace in folder go to: that folder, or under an output root a
// folder of the same name.
std::optional<std::string> statisticsFolderUnder(RunContext& context, const std::string& folder, const std::string& root) {
  if (root.empty()) return folder;
  const std::string name = filenames::baseName(folder.substr(0, folder.size() - 1));
  const std::string moved = filenames::folderPrefix(root, '/') + name + "/";
  const platform::FolderCreation made = context.files.makeDirectory(moved);
  if (made == platform::FolderCreation::Created || made == platform::FolderCreation::AlreadyExists) return moved;
  return std::nullopt;
}

// The trace's clock, or why it is refused.
std::optional<TraceClock> readClock(RunContext& context, std::istream& in, const std::string& path, double runTimeLimit) {
  const std::variant<TraceClock, ClockProblem> clock = TraceClock::read(in, runTimeLimit);
  if (const TraceClock* read = std::get_if<TraceClock>(&clock)) return *read;
  if (std::get<ClockProblem>(clock) == ClockProblem::BadInterval) return refuse(context, "Invalid refresh interval\n" + path + "\n");
  return refuseIncomplete(context, path);
}

std::optional<LoadedTrace> loadTrace(RunContext& context, const TraceSettings& settings) {
  const std::string& path = settings.tracePath;
  std::unique_ptr<std::istream> file = context.files.openForReading(path);
  if (!file) {
    refuse(context, "Unable to open file: " + path + "\n");
    context.clearConsole();
    return std::nullopt;
  }
  std::istream& in = *file;
  const std::optional<std::string> folder = filenames::statisticsFolder(path);
  if (!folder) return refuse(context, "Trace is not inside a scenario output folder:\n" + path + "\n");
  const std::optional<std::string> statistics = statisticsFolderUnder(context, *folder, settings.outputRoot);
  if (!statistics) return refuseFile(context, messages::unableToCreateFolder(settings.outputRoot));
  context.runLog << "Getting scenario run time...\n";
  std::optional<TraceClock> clock = readClock(context, in, path, settings.runTimeLimit);
  if (!clock) return std::nullopt;
  LoadedTrace trace{*statistics, *folder, {}, *clock, {}, {}};
  const std::string runTimePath = filenames::statisticsFile(trace.folder, filenames::kRunTime);
  if (!writeRunTimeFile(context.files, runTimePath, trace.clock.runTimeText())) {
    return refuseFile(context, messages::unableToCreate(runTimePath));
  }
  in.clear();
  in.seekg(0);
  trace.header = readTraceHeader(in);
  if (const auto problem = trace.clock.headerProblem(trace.header, settings.style.minimumNodes)) {
    context.clearConsole();
    return refuse(context, *problem);
  }
  context.clearConsole();
  context.runLog << headerMessage(path, trace.header) << "\n";
  context.runLog << "Beginning to read file...\n";
  std::optional<RecordWindows> windows =
      RecordWindows::scanBlocks(in, trace.header.nodeCount, trace.runTime(), trace.clock.recordsAreSamples(), trace.header.heights);
  // The converters end a trace one second after its longest block at most; a run time beyond
  // that claims seconds no record holds.
  if (!windows || static_cast<size_t>(trace.runTime()) > windows->longestBlock() + 1) return refuseIncomplete(context, path);
  trace.records = std::make_unique<TraceRecords>(std::move(file), std::move(*windows), context.recordBudget);
  return trace;
}

// The DOT snapshot of the sample at record.
std::string snapshotFile(const LoadedTrace& trace, int record) {
  return filenames::dynamicSnapshotFile(trace.folder, trace.clock.snapshotTime(record));
}

// False (logged) when the snapshot cannot be written; the analysis goes on, and fails at its end.
bool writeSnapshot(RunContext& context, DynamicStatistics& statistics, const std::string& path, const SampleTopology& sample) {
  if (statistics.writeSnapshot(path, sample)) return true;
  logFileFailure(context, "Unable to make graphViz visualization:\n" + path + "\n");
  return false;
}

// What became of the snapshot: there is one only when a sample falls on its second.
enum class Snapshot { NotWanted, Written, Unsampled, Failed };

void logProgress(RunContext& context, const std::string& path, const LoadedTrace& trace, int t, double fraction) {
  context.clearConsole();
  context.runLog << headerMessage(path, trace.header) << "Creating statistics...\n\n"
                 << t << "/" << formatNumber(trace.runTime()) << " " << formatNumber(fraction * 100)
                 << "% completed\n";
}

std::vector<int> sampleSeconds(const LoadedTrace& trace) { return trace.clock.sampledRecords(trace.header); }

// The sampled record nearest to record (the first of two as near), and the seconds it shows.
int nearestSample(const std::vector<int>& sampled, int record) {
  const auto after = std::lower_bound(sampled.begin(), sampled.end(), record);
  if (after == sampled.begin()) return sampled.front();
  if (after == sampled.end()) return sampled.back();
  return record - *(after - 1) <= *after - record ? *(after - 1) : *after;
}

// A flag run's snapshot at a second without a sample: the nearest sample, said on the console.
std::optional<int> nearestSnapshot(RunContext& context, const std::string& path, const LoadedTrace& trace,
                                   const TraceSettings& settings, std::optional<int> wanted) {
  const std::vector<int> sampled = sampleSeconds(trace);
  if (!wanted || sampled.empty() || std::binary_search(sampled.begin(), sampled.end(), *wanted)) return wanted;
  const double wantedRecord = trace.clock.recordOf(settings.snapshotTime);
  const int record = nearestSample(sampled, static_cast<int>(std::min(std::max(std::round(wantedRecord), 0.0), 2e9)));
  const std::string shown = trace.clock.snapshotTime(record);
  const std::string note = platform::toNativePath(path) + ": no sample at --snapshot " + std::to_string(settings.snapshotTime) +
                           "; the snapshot shows the nearest sample, graphViz_" + shown + ".dot\n";
  context.console << note;
  context.runLog << note;
  return record;
}

// Replays every second and takes every sample in order; the samples' topology is computed
// ahead on every core.
Snapshot replay(RunContext& context, const std::string& path, const LoadedTrace& trace, DynamicStatistics& statistics,
                const std::vector<std::unique_ptr<DynamicStatistics>>& atOtherRanges, const std::vector<int>& otherRanges,
                std::optional<int> snapshotAt, const SourceSampling& sampling, bool skipsEmptySnapshot) {
  Snapshot snapshot = snapshotAt ? Snapshot::Unsampled : Snapshot::NotWanted;
  const std::vector<int> seconds = sampleSeconds(trace);
  std::vector<double> ranges{static_cast<double>(trace.header.range)};
  for (int range : otherRanges) ranges.push_back(range);
  SamplePipeline samples(*trace.records, trace.header.nodeCount, ranges, seconds, context.threads, sampling, trace.radio);
  size_t nextSample = 0;
  double fraction = 0;
  for (int t = 0; t <= trace.runTime(); ++t) {
    platform::stopIfInterrupted();
    if (t == std::floor(trace.runTime() * fraction)) {
      logProgress(context, path, trace, t, fraction);
      fraction += 0.05;
    }
    if (nextSample == seconds.size() || seconds[nextSample] != t) continue;
    ++nextSample;
    const SampleTopology& sample = samples.next();
    statistics.record(sample);
    for (size_t k = 0; k < atOtherRanges.size(); ++k) atOtherRanges[k]->record(sample.atOtherRanges[k]);
    context.progress.samples(static_cast<long long>(nextSample), static_cast<long long>(seconds.size()));
    if (snapshotAt && t == *snapshotAt && sample.present.isNobody() && skipsEmptySnapshot) {
      context.runLog << "Nobody is present at the last sample: no DOT snapshot\n";
      snapshot = Snapshot::NotWanted;
    } else if (snapshotAt && t == *snapshotAt) {
      const bool written = writeSnapshot(context, statistics, snapshotFile(trace, *snapshotAt), sample);
      snapshot = written ? Snapshot::Written : Snapshot::Failed;
    }
  }
  return snapshot;
}

// A file its conversion wrote beside the trace, line by line: the scenario's own node ids, or the
// nodes' types; none without the file.
std::vector<std::string> readBeside(RunContext& context, const std::string& folder, const char* name) {
  std::vector<std::string> lines;
  const std::unique_ptr<std::istream> in = context.files.openForReading(filenames::statisticsFile(folder, name));
  for (std::string line; in && readLine(*in, line);) lines.push_back(line);
  return lines;
}

// Why the run's radio does not fit the trace at path (no heights, types it does not hold); empty
// when it does, and when the trace cannot be read (the analysis then says why).
std::optional<std::string> radioProblem(RunContext& context, const TraceSettings& settings) {
  const RadioSettings& radio = settings.radio;
  const std::optional<std::string> folder = filenames::statisticsFolder(settings.tracePath);
  const std::unique_ptr<std::istream> in = context.files.openForReading(settings.tracePath);
  if (!folder || !in || (!radio.threeD && radio.rangeByType.empty())) return std::nullopt;
  const std::string path = platform::toNativePath(settings.tracePath);
  try {
    if (radio.threeD && !readTraceHeader(*in).heights) return path + ": --3d: the trace has no heights (convert its input with --3d)";
  } catch (const BadConversion&) {
    return std::nullopt;
  }
  if (radio.rangeByType.empty()) return std::nullopt;
  const std::optional<std::string> problem = typeProblem(readBeside(context, *folder, filenames::kNodeTypes), radio);
  return problem ? std::optional<std::string>(path + ": " + *problem) : std::nullopt;
}

// The samples from one journey start to the next: --journey-every over the seconds between two
// samples, when that is a whole number; why not otherwise.
std::variant<int, std::string> startEveryOf(const JourneyRequest& request, double sampleSeconds) {
  const double ratio = request.every / sampleSeconds;
  const double whole = std::round(ratio);
  if (whole >= 1 && whole <= 2e9 && std::abs(ratio - whole) <= 1e-9 * ratio) return static_cast<int>(whole);
  return "--journey-every " + formatNumber(request.every) + " is not a whole number of samples (one every " +
         formatNumber(sampleSeconds) + " s)";
}

// The seconds between two samples of the trace at path; none when it cannot be read (the analysis
// then says why).
std::optional<double> sampleSecondsOf(RunContext& context, const std::string& path) {
  const std::unique_ptr<std::istream> in = context.files.openForReading(path);
  if (!in) return std::nullopt;
  try {
    const std::variant<TraceClock, ClockProblem> clock = TraceClock::read(*in, 0);
    if (!std::holds_alternative<TraceClock>(clock)) return std::nullopt;
    in->clear();
    in->seekg(0);
    const TraceClock& read = std::get<TraceClock>(clock);
    return read.samples().seconds(read.sampleEvery(readTraceHeader(*in)));
  } catch (const BadConversion&) {
    return std::nullopt;
  }
}

// Journeys hold a bit per node and source for every start until the run ends: refused beyond 4 GB.
std::optional<std::string> journeyMemoryProblem(const JourneySettings& journeys, const LoadedTrace& trace) {
  const double nodes = trace.header.nodeCount + 0.0;
  const double sources = journeys.sources > 0 ? std::min(nodes, static_cast<double>(journeys.sources)) : nodes;
  const double starts = std::ceil(static_cast<double>(trace.clock.sampledRecords(trace.header).size()) / journeys.startEvery);
  const double bytes = starts * nodes * std::ceil(sources / 64) * 8;
  if (bytes <= 4e9) return std::nullopt;
  return "--journeys would hold " + formatNumber(bytes / 1e9, 3) + " GB (" + formatNumber(starts) + " starts of " +
         formatNumber(sources) + " sources over " + formatNumber(nodes) + " nodes): give --sources K or a longer --journey-every";
}

// The file of a contact format.
StatisticsFile contactsFile(ContactFormat format) {
  switch (format) {
    case ContactFormat::One: return StatisticsFile::ContactsOne;
    case ContactFormat::Ion: return StatisticsFile::ContactsIon;
    case ContactFormat::Hdtn: return StatisticsFile::ContactsHdtn;
    case ContactFormat::Edges: return StatisticsFile::ContactsEdges;
  }
  return StatisticsFile::ContactsEdges;
}

// The files beyond the usual ones the run asks for.
std::vector<StatisticsFile> optionalFiles(const TraceSettings& settings) {
  std::vector<StatisticsFile> files;
  if (settings.journeys) {
    files.push_back(StatisticsFile::JourneysCsv);
    files.push_back(StatisticsFile::JourneyDelaysCsv);
  }
  for (ContactFormat format : settings.contacts) files.push_back(contactsFile(format));
  if (!settings.contacts.empty()) files.push_back(StatisticsFile::ContactIds);
  return files;
}

// The stations after the trace's nodes, and the radio over them all; the ids and types of every
// node. Why the stations cannot join the trace's nodes; empty when they can.
std::optional<std::string> setRadio(RunContext& context, const TraceSettings& settings, LoadedTrace& trace, std::vector<std::string>& ids,
              std::vector<std::string>& types) {
  const RadioSettings& radio = settings.radio;
  const int moving = trace.header.nodeCount;
  ids.resize(static_cast<size_t>(moving));
  for (int node = 0; node < moving; ++node) {
    if (ids[static_cast<size_t>(node)].empty()) ids[static_cast<size_t>(node)] = std::to_string(node);
  }
  if (std::optional<std::string> clash = stationIdProblem(radio.stations, ids)) return clash;
  types.resize(static_cast<size_t>(moving));
  trace.records->addStations(radio.stations, trace.header.heights);
  for (const Station& station : radio.stations) {
    ids.push_back(station.id);
    types.push_back(station.type);
  }
  trace.header.nodeCount += static_cast<int>(radio.stations.size());
  trace.radio = sampleRadioOf(radio, ids, types, moving);
  context.runLog << radioLogLine(radio);
  return std::nullopt;
}

// The run's ranges after the first (the trace's own stands first), in whole metres.
std::vector<int> furtherRanges(const Ranges& ranges) {
  std::vector<int> metres;
  for (double range : ranges.further()) metres.push_back(wholeMetres(range));
  return metres;
}

// The ranges of the samples table an earlier run left in folder besides the trace's own, in the
// table's order (logged when there are any).
std::vector<int> earlierRanges(RunContext& context, const std::string& folder, int own) {
  std::vector<int> ranges;
  const std::optional<CsvTable> table = readCsvTable(context.files, filenames::statisticsFile(folder, filenames::kSamplesCsv));
  for (const std::vector<std::string>& row : table ? table->rows : std::vector<std::vector<std::string>>{}) {
    const std::optional<double> range = row.empty() ? std::nullopt : wholeNumber(row.front());
    if (!range || wholeMetres(*range) == own || std::find(ranges.begin(), ranges.end(), wholeMetres(*range)) != ranges.end()) continue;
    ranges.push_back(wholeMetres(*range));
  }
  if (!ranges.empty()) {
    context.runLog << "The tables hold further ranges; measured again:";
    for (int range : ranges) context.runLog << ' ' << range;
    context.runLog << " m\n";
  }
  return ranges;
}

// The run log's word on what an earlier run left and this one removed.
void logRemoved(RunContext& context, int removed, const std::string& folder) {
  if (removed > 0) context.runLog << "Removed " << removed << " stale files of an earlier run from " << folder << "\n";
}

// The analysis itself; the caller counts it.
Outcome analyseTraceOnce(RunContext& context, const TraceSettings& settings) {
  openRunLog(context);
  const std::string& path = settings.tracePath;
  if (isExitWord(path)) return Outcome::Completed;
  if (const std::optional<std::string> problem = radioProblem(context, settings)) {
    refuse(context, *problem + "\n");
    return Outcome::Failed;
  }
  std::optional<JourneySettings> journeys;
  if (settings.journeys) {
    const std::optional<double> sampleSeconds = sampleSecondsOf(context, path);
    const std::variant<int, std::string> every = startEveryOf(*settings.journeys, sampleSeconds.value_or(settings.journeys->every));
    if (const std::string* problem = std::get_if<std::string>(&every)) {
      refuse(context, platform::toNativePath(path) + ": " + *problem + "\n");
      return Outcome::Failed;
    }
    journeys = JourneySettings{std::get<int>(every), settings.journeys->hops, settings.sampling.sources, settings.sampling.seed};
  }
  std::optional<LoadedTrace> trace = loadTrace(context, settings);
  if (!trace) return Outcome::Failed;
  if (const std::optional<std::string> problem = journeys ? journeyMemoryProblem(*journeys, *trace) : std::nullopt) {
    refuse(context, platform::toNativePath(path) + ": " + *problem + "\n");
    return Outcome::Failed;
  }
  const int movingNodes = trace->header.nodeCount;
  std::vector<std::string> ids = readBeside(context, trace->inputFolder, filenames::kNodeIds);
  std::vector<std::string> types = readBeside(context, trace->inputFolder, filenames::kNodeTypes);
  if (const std::optional<std::string> clash = settings.radio.given() ? setRadio(context, settings, *trace, ids, types) : std::nullopt) {
    refuse(context, platform::toNativePath(path) + ": " + *clash + "\n");
    return Outcome::Failed;
  }
  if (settings.ranges.given && !settings.ranges.metres.empty()) trace->header.range = wholeMetres(settings.ranges.metres.front());

  StatisticsFiles files(context.files);
  if (const std::optional<std::string> failed = files.open(trace->folder, optionalFiles(settings))) {
    refuseFile(context, messages::unableToCreate(*failed));
    return Outcome::Failed;
  }
  AnalysisSettings analysis;
  analysis.nodeCount = trace->header.nodeCount;
  analysis.range = trace->header.range;
  analysis.areaX = trace->header.areaX;
  analysis.areaY = trace->header.areaY;
  analysis.runTime = trace->clock.samples().seconds(trace->runTime());
  analysis.nodeIds = ids;
  analysis.journeys = journeys;
  analysis.contacts = settings.contacts;
  analysis.contactSettings = settings.contactSettings;
  if (!settings.radio.rangeByType.empty()) analysis.nodeTypes = types;
  if (settings.radio.given()) analysis.radio = &settings.radio;
  const MovementSummary movement =
      summariseMovement(*trace->records, movingNodes, trace->runTime(), trace->clock.samples().interval, context.threads,
                        settings.sampling);
  analysis.interval = trace->clock.statedInterval(trace->header);
  analysis.clock = trace->clock.samples();
  analysis.sampledSources = settings.sampling.given();
  if (settings.sampling.given()) {
    context.runLog << "Path figures and relative speeds estimated from " << settings.sampling.sources
                   << " sources per sample (seed " << settings.sampling.seed << ")\n";
  }
  analysis.duration = trace->clock.duration();
  analysis.origin = {trace->header.originX, trace->header.originY};
  analysis.movement = &movement;
  DynamicStatistics statistics(analysis, files);
  // Further ranges add rows to the tidy tables only.
  std::vector<std::unique_ptr<StatisticsFiles>> tables;
  std::vector<std::unique_ptr<DynamicStatistics>> atOtherRanges;
  const std::vector<int> further = settings.keepsTableRanges && !settings.ranges.given
                                       ? earlierRanges(context, trace->folder, trace->header.range)
                                       : furtherRanges(settings.ranges);
  for (int range : further) {
    tables.push_back(files.tablesOnly());
    AnalysisSettings other = analysis;
    other.range = range;
    other.tableHeaders = false;
    atOtherRanges.push_back(std::make_unique<DynamicStatistics>(other, *tables.back()));
  }
  std::optional<int> snapshotAt =
      trace->clock.snapshotRecord(settings.afterConversion, settings.snapshotWanted, settings.snapshotTime, trace->header);
  if (settings.style.nearestSnapshot && settings.snapshotWanted) snapshotAt = nearestSnapshot(context, path, *trace, settings, snapshotAt);
  // The snapshot a conversion asks for by default shows the last sample, unless nobody is there.
  Snapshot snapshot =
      replay(context, path, *trace, statistics, atOtherRanges, further, snapshotAt, settings.sampling, settings.afterConversion);
  trace->records.reset();  // no position is read past the replay: the room goes to the link tables
  if (snapshot == Snapshot::Unsampled) {
    context.runLog << "No sample at second " << trace->clock.unsampledTime(settings.snapshotTime, *snapshotAt) << ": no DOT snapshot\n";
  }
  statistics.finish();
  for (const auto& other : atOtherRanges) other->finish();
  if (!files.close()) {
    refuseFile(context, "Unable to write the statistics files in:\n" + trace->folder + "\n");
    return Outcome::Failed;
  }
  if (const std::optional<std::string>& unplaced = files.besideFailed()) {
    logFileFailure(context, "Unable to make graphViz visualization:\n" + *unplaced + "\n");
    snapshot = Snapshot::Failed;
  }
  context.clearConsole();
  context.runLog << "Statistics for " << path << " have successfully been created\n";
  if (settings.style.removesStale) {
    StaleFiles stale;
    stale.snapshots = stale.plots = stale.temporaries = true;
    if (snapshot == Snapshot::Written) stale.kept = filenames::baseName(snapshotFile(*trace, *snapshotAt));
    logRemoved(context, removeStaleFiles(context.files, trace->folder, stale), trace->folder);
  }
  ++context.tally.analysed;
  context.tally.samples += statistics.samples();
  if (snapshot == Snapshot::Failed) return Outcome::Failed;
  return Outcome::Completed;
}

}  // namespace

Outcome analyseTrace(RunContext& context, const TraceSettings& settings) {
  const Outcome outcome = analyseTraceOnce(context, settings);
  if (outcome == Outcome::Failed) ++context.tally.failed;
  return outcome;
}
