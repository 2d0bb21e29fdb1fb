// A trace's analysis as the run log tells it: the trace opened and planned, its reading said, the
// files opened, the replay, the tally.
#include "dynamic/analyse_trace.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "core/stale_files.h"
#include "dynamic/dynamic_statistics.h"
#include "dynamic/statistics_files.h"
#include "platform/filesystem.h"
#include "platform/interrupt.h"
#include "topology/radio.h"

namespace {

// Logs why the trace is refused; the analysis then stops.
bool refuse(RunContext& context, const std::string& message) {
  logFailure(context, message);
  return false;
}

// A file the analysis cannot make or write.
bool refuseFile(RunContext& context, const std::string& message) {
  logFileFailure(context, message);
  return false;
}

bool refuseIncomplete(RunContext& context, const std::string& path) {
  return refuse(context, "Reached end of file\nIncomplete trace:\n" + path + "\n");
}

bool writeRunTimeFile(platform::FileSystem& files, const std::string& path, const std::string& runTime) {
  const std::unique_ptr<std::ostream> out = files.openForWriting(path);
  return out && (*out << runTime).flush();
}

std::string headerMessage(const std::string& path, int nodeCount, int interval, int range) {
  return path + "\nNumber of Nodes: " + std::to_string(nodeCount) + " Refresh Interval: " + std::to_string(interval) +
         " Transmission Range: " + std::to_string(range) + "\n";
}

// The clock's fault in the run log's words; a number it could not read is thrown.
bool refuseClock(RunContext& context, const OpenTrace& trace) {
  if (trace.clockRead.unread) throw *trace.clockRead.unread;
  if (trace.clockRead.fault == TraceFault::BadInterval) return refuse(context, "Invalid refresh interval\n" + trace.path + "\n");
  return refuseIncomplete(context, trace.path);
}

// The statistics folder, made under --output; false (logged) when it cannot be.
bool makeStatisticsFolder(RunContext& context, const std::string& folder, const std::string& root) {
  if (root.empty()) return true;
  const platform::FolderCreation made = context.files.makeDirectory(folder);
  if (made == platform::FolderCreation::Created || made == platform::FolderCreation::AlreadyExists) return true;
  return refuseFile(context, messages::unableToCreateFolder(root));
}

// Says how the trace was read, part by part in the order the analysis reads it, and writes
// "run_time.txt" once its clock is known; false (logged) where a part could not be read or a file
// made. A number a part could not read is thrown where the reading reaches it.
bool reportReading(RunContext& context, const TraceSettings& settings, const OpenTrace& trace) {
  const std::string& path = trace.path;
  if (!trace.opened) {
    refuse(context, "Unable to open file: " + path + "\n");
    context.clearConsole();
    return false;
  }
  if (trace.folder.empty()) return refuse(context, "Trace is not inside a scenario output folder:\n" + path + "\n");
  const std::string folder = statisticsFolderUnder(trace.folder, settings.outputRoot);
  if (!makeStatisticsFolder(context, folder, settings.outputRoot)) return false;
  context.runLog << "Getting scenario run time...\n";
  if (!trace.clockRead.ok()) return refuseClock(context, trace);
  const std::string runTimePath = filenames::statisticsFile(folder, filenames::kRunTime);
  if (!writeRunTimeFile(context.files, runTimePath, trace.clock->runTimeText())) return refuseFile(context, messages::unableToCreate(runTimePath));
  if (trace.headerRead.unread) throw *trace.headerRead.unread;
  if (!trace.headerRead.ok()) {
    context.clearConsole();
    return refuse(context, trace.headerFault);
  }
  context.clearConsole();
  const TraceHeader& header = *trace.header;
  context.runLog << headerMessage(path, header.nodeCount, header.interval, header.range) << "\n";
  context.runLog << "Beginning to read file...\n";
  if (trace.recordsRead.unread) throw *trace.recordsRead.unread;
  return trace.recordsRead.ok() || refuseIncomplete(context, path);
}

// What the statistics at one of the plan's ranges are written from.
AnalysisSettings analysisSettingsOf(const TraceSettings& settings, const OpenTrace& trace, const AnalysisPlan& plan,
                                    const MovementSummary& movement) {
  const TraceClock& clock = *trace.clock;
  AnalysisSettings analysis;
  analysis.nodeCount = plan.nodeCount;
  analysis.range = plan.ranges.front();
  analysis.areaX = trace.header->areaX;
  analysis.areaY = trace.header->areaY;
  analysis.runTime = clock.samples().seconds(trace.runTime());
  analysis.nodeIds = plan.ids;
  analysis.journeys = plan.journeys;
  analysis.contacts = settings.contacts;
  analysis.contactSettings = settings.contactSettings;
  analysis.nodeTypes = plan.types;
  if (settings.radio.given()) analysis.radio = &settings.radio;
  analysis.interval = clock.statedInterval(*trace.header);
  analysis.clock = clock.samples();
  analysis.sampledSources = settings.sampling.given();
  analysis.duration = clock.duration();
  analysis.origin = {trace.header->originX, trace.header->originY};
  analysis.movement = &movement;
  return analysis;
}

// What became of the snapshot: there is one only when a sample falls on its second.
enum class Snapshot { NotWanted, Written, Unsampled, Failed };

// The statistics at each of the plan's ranges (the first writes every file, the others rows of
// the tidy tables), and the snapshot.
struct Replay {
  const TraceSettings& settings;
  const OpenTrace& trace;
  const AnalysisPlan& plan;
  std::vector<std::unique_ptr<DynamicStatistics>> statistics;  // per range
};

std::string snapshotFile(const Replay& replay, int record) {
  return filenames::dynamicSnapshotFile(replay.plan.folder, replay.trace.clock->snapshotTime(record));
}

void logProgress(RunContext& context, const Replay& replay, int t, double fraction) {
  context.clearConsole();
  const AnalysisPlan& plan = replay.plan;
  context.runLog << headerMessage(replay.trace.path, plan.nodeCount, replay.trace.header->interval, plan.ranges.front().wholeMetres)
                 << "Creating statistics...\n\n"
                 << t << "/" << formatNumber(replay.trace.runTime()) << " " << formatNumber(fraction * 100) << "% completed\n";
}

// The snapshot of the sample at the plan's snapshot record. The snapshot a conversion asks for by
// default shows the last sample, unless nobody is there.
Snapshot takeSnapshot(RunContext& context, const Replay& replay, const SampleTopology& sample) {
  if (sample.present.isNobody() && replay.settings.afterConversion) {
    context.runLog << "Nobody is present at the last sample: no DOT snapshot\n";
    return Snapshot::NotWanted;
  }
  const std::string path = snapshotFile(replay, *replay.plan.snapshotAt);
  if (replay.statistics.front()->writeSnapshot(path, sample)) return Snapshot::Written;
  logFileFailure(context, "Unable to make graphViz visualization:\n" + path + "\n");
  return Snapshot::Failed;
}

// Replays every second and takes every sample in order; the samples' topology is computed
// ahead on every core.
Snapshot replay(RunContext& context, Replay& replay) {
  const AnalysisPlan& plan = replay.plan;
  const int runTime = replay.trace.runTime();
  Snapshot snapshot = plan.snapshotAt ? Snapshot::Unsampled : Snapshot::NotWanted;
  const std::vector<int>& seconds = plan.sampled;
  const PlacedLinks links(*replay.trace.records, plan.nodeCount, plan.radio, seconds.empty() ? 0 : seconds.back());
  SamplePipeline samples(links, plan.sampleRequest(replay.settings.sampling), context.threads);
  size_t nextSample = 0;
  double fraction = 0;
  for (int t = 0; t <= runTime; ++t) {
    platform::stopIfInterrupted();
    if (t == std::floor(runTime * fraction)) {
      logProgress(context, replay, t, fraction);
      fraction += 0.05;
    }
    if (nextSample == seconds.size() || seconds[nextSample] != t) continue;
    ++nextSample;
    const SampleTopology& sample = samples.next();
    for (const auto& statistics : replay.statistics) statistics->record(sample);
    context.progress.samples(static_cast<long long>(nextSample), static_cast<long long>(seconds.size()));
    if (plan.snapshotAt && t == *plan.snapshotAt) snapshot = takeSnapshot(context, replay, sample);
  }
  return snapshot;
}

// The run log's words on the plan: the sources, the ranges of the earlier tables, the snapshot moved.
void logPlan(RunContext& context, const TraceSettings& settings, const OpenTrace& trace, const AnalysisPlan& plan) {
  if (settings.sampling.given()) {
    context.runLog << "Path figures and relative speeds estimated from " << settings.sampling.sources
                   << " sources per sample (seed " << settings.sampling.seed << ")\n";
  }
  if (plan.rangesOfTables && plan.ranges.size() > 1) {
    context.runLog << "The tables hold further ranges; measured again:";
    for (size_t k = 1; k < plan.ranges.size(); ++k) context.runLog << ' ' << plan.ranges[k].text;
    context.runLog << " m\n";
  }
  if (plan.snapshotMoved) {
    const std::string note = platform::toNativePath(trace.path) + ": no sample at --snapshot " + std::to_string(settings.snapshotTime) +
                             "; the snapshot shows the nearest sample, graphViz_" + trace.clock->snapshotTime(*plan.snapshotAt) + ".dot\n";
    context.console << note;
    context.runLog << note;
  }
}

// The run log's word on what an earlier run left and this one removed.
void logRemoved(RunContext& context, int removed, const std::string& folder) {
  if (removed > 0) context.runLog << "Removed " << removed << " stale files of an earlier run from " << folder << "\n";
}

// After the replay: the files put in place, the snapshot's fate said, stale files removed.
Outcome closeFiles(RunContext& context, Replay& replay, StatisticsFiles& files, Snapshot snapshot) {
  const AnalysisPlan& plan = replay.plan;
  if (snapshot == Snapshot::Unsampled) {
    context.runLog << "No sample at second " << replay.trace.clock->unsampledTime(replay.settings.snapshotTime, *plan.snapshotAt)
                   << ": no DOT snapshot\n";
  }
  for (const auto& statistics : replay.statistics) statistics->finish();
  if (!files.close()) {
    refuseFile(context, "Unable to write the statistics files in:\n" + plan.folder + "\n");
    return Outcome::Failed;
  }
  if (const std::optional<std::string>& unplaced = files.besideFailed()) {
    logFileFailure(context, "Unable to make graphViz visualization:\n" + *unplaced + "\n");
    snapshot = Snapshot::Failed;
  }
  context.clearConsole();
  context.runLog << "Statistics for " << replay.trace.path << " have successfully been created\n";
  if (replay.settings.style.removesStale) {
    StaleFiles stale;
    stale.snapshots = stale.plots = stale.temporaries = true;
    if (snapshot == Snapshot::Written) stale.kept = filenames::baseName(snapshotFile(replay, *plan.snapshotAt));
    logRemoved(context, removeStaleFiles(context.files, plan.folder, stale), plan.folder);
  }
  ++context.tally.analysed;
  context.tally.samples += replay.statistics.front()->samples();
  return snapshot == Snapshot::Failed ? Outcome::Failed : Outcome::Completed;
}

// The analysis itself; the caller counts it.
Outcome analyseTraceOnce(RunContext& context, const TraceSettings& settings) {
  openRunLog(context);
  if (isExitWord(settings.tracePath)) return Outcome::Completed;
  OpenTrace trace = openTrace(context.files, settings.tracePath, traceOpeningOf(settings, context.recordBudget));
  const PlannedAnalysis planned = planAnalysis(context.files, settings, trace);
  if (planned.refusal && planned.refusedBeforeReading) {
    refuse(context, *planned.refusal);
    return Outcome::Failed;
  }
  if (!reportReading(context, settings, trace)) return Outcome::Failed;
  if (planned.refusal) {
    refuse(context, *planned.refusal);
    return Outcome::Failed;
  }
  const AnalysisPlan& plan = *planned.plan;
  if (settings.radio.given()) {
    trace.records->addStations(settings.radio.stations, trace.header->heights);
    context.runLog << radioLogLine(settings.radio);
  }
  StatisticsFiles files(context.files);
  if (const std::optional<std::string> failed = files.open(plan.folder, plan.optionalFiles)) {
    refuseFile(context, messages::unableToCreate(*failed));
    return Outcome::Failed;
  }
  const MovementSummary movement = summariseMovement(*trace.records, plan.movingNodes, trace.runTime(), trace.clock->samples().interval,
                                                     context.threads, settings.sampling);
  const AnalysisSettings analysis = analysisSettingsOf(settings, trace, plan, movement);
  Replay run{settings, trace, plan, {}};
  std::vector<std::unique_ptr<StatisticsFiles>> tables;  // further ranges add rows to the tidy tables only
  for (const RangeRun& range : plan.ranges) {
    AnalysisSettings atRange = analysis;
    atRange.range = range;
    if (!range.first()) tables.push_back(files.tablesOnly());
    run.statistics.push_back(std::make_unique<DynamicStatistics>(atRange, range.first() ? files : *tables.back()));
  }
  logPlan(context, settings, trace, plan);
  const Snapshot snapshot = replay(context, run);
  trace.records.reset();  // no position is read past the replay: the room goes to the link tables
  return closeFiles(context, run, files, snapshot);
}

}  // namespace

Outcome analyseTrace(RunContext& context, const TraceSettings& settings) {
  const Outcome outcome = analyseTraceOnce(context, settings);
  if (outcome == Outcome::Failed) ++context.tally.failed;
  return outcome;
}
