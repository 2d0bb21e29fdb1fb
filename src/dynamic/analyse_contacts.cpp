// Reading a contact trace, saying what it holds, replaying its samples through the statistics.
#include "dynamic/analyse_contacts.h"

#include <cmath>
#include <sstream>

#include "core/clock_time.h"
#include "core/file_names.h"
#include "core/lines.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "dynamic/dynamic_statistics.h"
#include "dynamic/recorded_links.h"
#include "dynamic/sample_pipeline.h"
#include "platform/compressed.h"
#include "platform/filesystem.h"
#include "platform/interrupt.h"

namespace {

// From this many nodes on, the sample pipeline gets the context's threads; below it, one.
constexpr int kNodesWorthThreads = 100;
// The most samples a contact trace is replayed at (a year at 3 s; each writes a row of samples.csv).
constexpr double kMostContactSamples = 1e7;

// The trace's extension as its output folder leaves it out: ".dat", ".csv.gz", ...
std::string extensionOf(const std::string& path) {
  const std::string name = filenames::baseName(path);
  const bool compressed = endsWith(name, ".gz");
  const std::string bare = compressed ? name.substr(0, name.size() - 3) : name;
  const size_t dot = bare.rfind('.');
  // "walk.csv.gz" gives ".csv.gz" and "walk.gz" gives ".gz". A name without a dot, or with its one
  // dot in front such as ".walk", gives an empty text.
  return (dot == std::string::npos || dot == 0 ? std::string() : bare.substr(dot)) + (compressed ? ".gz" : "");
}

// The trace read (inflated when it is gzip); why not, naming the file and the line.
std::optional<ContactTrace> readTrace(RunContext& context, const ContactRunSettings& settings, std::string& problem) {
  const std::string shown = platform::toNativePath(settings.path);
  const std::unique_ptr<std::istream> text = platform::openText(context.files, settings.path);
  if (!text) {
    problem = "Unable to open file: " + shown;
    return std::nullopt;
  }
  InputProblem read;
  std::optional<ContactTrace> trace = readContactTrace(*text, settings.form, settings.reading, read);
  // Asked before trace is looked at, because damaged data can also show up as a malformed line or
  // as a trace that merely ends early; the damage is the cause to report.
  if (platform::damagedText(*text)) {
    problem = shown + ": not gzip, or cut short";
    return std::nullopt;
  }
  // A line of 0 means the problem belongs to no single line, so the message then goes straight
  // from the path to the reason.
  if (!trace) problem = shown + (read.line > 0 ? ": line " + std::to_string(read.line) : "") + ": " + read.what;
  return trace;
}

// What was read and kept, for the console and the run log.
std::string readingLine(const ContactRunSettings& settings, const ContactTrace& trace) {
  std::string line = platform::toNativePath(settings.path) + ": " + contactFormWord(trace.form) + ", " +
                     countOf(static_cast<long long>(trace.contacts.size()), "contact", "contacts") + " of " +
                     countOf(trace.pairs, "pair", "pairs") + " among " + countOf(static_cast<long long>(trace.ids.size()), "id", "ids");
  if (trace.repeated > 0) line += "; " + countOf(trace.repeated, "repeated line", "repeated lines") + " skipped";
  if (trace.selfContacts > 0) line += "; " + countOf(trace.selfContacts, "line", "lines") + " naming one id twice skipped";
  if (trace.keptOut > 0) line += "; " + countOf(trace.keptOut, "line", "lines") + " of ids --keep-ids leaves out";
  return line + "\n";
}

bool writeIds(platform::FileSystem& files, const std::string& path, const std::vector<std::string>& ids) {
  const std::unique_ptr<std::ostream> out = files.openForWriting(path);
  if (!out) return false;
  for (const std::string& id : ids) *out << oneLine(id) << '\n';
  // Flushing here makes a failed write show in the result; left to the stream's destructor it
  // would go unnoticed.
  return static_cast<bool>(out->flush());
}

// The journeys' settings: a start every so many samples; why not.
std::optional<JourneySettings> journeysOf(const ContactRunSettings& settings, double interval, std::string& problem) {
  // Nothing is returned both when no journeys were asked for and when their start interval does
  // not fit. The caller tells the two apart by problem, which stays empty in the first case.
  if (!settings.journeys) return std::nullopt;
  const std::variant<int, std::string> every = startEveryOf(*settings.journeys, interval);
  if (const std::string* why = std::get_if<std::string>(&every)) {
    problem = *why;
    return std::nullopt;
  }
  return JourneySettings{std::get<int>(every), settings.journeys->hops, settings.sampling.sources, settings.sampling.seed};
}

// The sample nearest to second, of samples at clock's times.
int nearestSample(double second, const SampleClock& clock, int samples) {
  // With origin 100 and interval 20, second 147 lies at 2.35 and gives sample 2. Second 50 lies
  // before the first sample and gives 0.
  const double k = std::round((second - clock.origin) / clock.interval);
  // Clamped while still a double, since converting a value beyond int's range would be undefined.
  return static_cast<int>(std::max(0.0, std::min(static_cast<double>(samples - 1), k)));
}

// Takes message without its line end, reports it, counts one failure in the tally and returns
// Failed, so a caller can leave with "return failed(...)". With ofFile the failure is also marked
// as one of a file.
Outcome failed(RunContext& context, const std::string& message, bool ofFile = false) {
  (ofFile ? logFileFailure : logFailure)(context, message + "\n");
  ++context.tally.failed;
  return Outcome::Failed;
}

}  // namespace

double contactInterval(const ContactRunSettings& settings, const ContactTrace& trace) {
  // An interval given in the settings wins; otherwise a stepped trace is sampled at its own step
  // and other traces once a second.
  if (settings.interval) return *settings.interval;
  return trace.stepped ? settings.reading.step : 1;
}

// The checks on the trace, its sample count, journeys and memory come before the output folder is
// made, so a trace rejected by them leaves no folder behind.
Outcome analyseContacts(RunContext& context, const ContactRunSettings& settings) {
  openRunLog(context);
  const std::string name = filenames::baseName(settings.path);
  context.runLog << "Beginning to read " << name << "...\n";
  std::string problem;
  const std::optional<ContactTrace> trace = readTrace(context, settings, problem);
  if (!trace) return failed(context, problem);
  const double interval = contactInterval(settings, *trace);
  // Both ends count: from 0 to 100 s at 20 s there are 6 samples. The negated comparison also
  // turns away a NaN, which an interval of 0 gives for a trace of a single instant.
  if (const double samples = (trace->last - trace->first) / interval + 1; !(samples <= kMostContactSamples)) {
    return failed(context, platform::toNativePath(settings.path) + ": from " + formatNumber(trace->first) + " to " + formatNumber(trace->last) +
                               " s the trace spans " + formatNumber(samples) + " samples of " + formatNumber(interval) +
                               " s, more than " + formatNumber(kMostContactSamples) + ": give a longer --interval");
  }
  const std::optional<JourneySettings> journeys = journeysOf(settings, interval, problem);
  // problem is still empty after a successful read, so text in it here comes from journeysOf.
  if (!problem.empty()) return failed(context, platform::toNativePath(settings.path) + ": " + problem);
  if (const std::optional<std::string> tooBig =
          journeys ? journeyMemoryProblem(*journeys, static_cast<int>(trace->ids.size()), static_cast<size_t>((trace->last - trace->first) / interval + 1))
                   : std::nullopt) {
    return failed(context, platform::toNativePath(settings.path) + ": " + *tooBig);
  }
  const std::string said = readingLine(settings, *trace);
  context.console << said;
  context.runLog << said;
  if (trace->first >= 1e9 && trace->last < 1e11) {  // from 2001 to the year 5138: a clock's seconds
    const std::string clock = platform::toNativePath(settings.path) + ": the times are Unix seconds, from " + utcText(trace->first) + " to " +
                              utcText(trace->last) + "\n";
    context.console << clock;
    context.runLog << clock;
  }
  std::optional<filenames::ScenarioFiles> files = filenames::scenarioFiles("", settings.path, extensionOf(settings.path));
  if (!files) return failed(context, platform::toNativePath(settings.path) + ": its name has no extension to take off for its output folder");
  files->outputRoot = settings.outputRoot;
  files->outputSeparator = '/';
  const std::string folder = files->outputFolder();
  const platform::FolderCreation made = context.files.makeDirectory(folder);
  // A folder that exists already is as good as a new one, so a trace can be analysed again into
  // the same place.
  if (made != platform::FolderCreation::Created && made != platform::FolderCreation::AlreadyExists) {
    return failed(context, messages::unableToCreateFolder(folder), true);
  }
  const RecordedLinks links(*trace, interval);
  AnalysisSettings analysis;
  analysis.nodeCount = links.nodeCount();
  // The links come from the trace itself, not from distances, so there is a single range entry of
  // 0, matching request.ranges below.
  analysis.range = RangeRun{0, "", 0, 0};
  // The time from the first sample to the last: 6 samples at 20 s give 100. The duration set below
  // is the trace's own span, which need not be a multiple of the interval.
  analysis.runTime = (links.samples() - 1) * interval;
  analysis.nodeIds = trace->ids;
  analysis.interval = interval;
  // Decides how samples are labelled: for a trace that starts at 1000 with interval 20, record 2
  // is "1040", or "40" when times count from the first.
  analysis.clock = SampleClock{interval, settings.timeFromFirst ? 0 : trace->first};
  analysis.duration = trace->last - trace->first;
  analysis.sampledSources = settings.sampling.given();
  analysis.placed = false;
  analysis.journeys = journeys;
  analysis.contacts = settings.contacts;
  analysis.contactSettings = settings.contactSettings;
  StatisticsFiles out(context.files);
  // The files must be open before DynamicStatistics is built on them below.
  if (const std::optional<std::string> unmade = out.open(folder, optionalFilesOf(settings.journeys.has_value(), settings.contacts), false)) {
    return failed(context, messages::unableToCreate(*unmade), true);
  }
  const std::string idsPath = filenames::statisticsFile(folder, filenames::kNodeIds);
  if (!writeIds(context.files, idsPath, trace->ids)) return failed(context, messages::unableToCreate(idsPath), true);
  DynamicStatistics statistics(analysis, out);
  SampleRequest request;
  request.ranges = {0};
  // These entries are sample indices, not seconds: with interval 20, entry 3 is the sample 60 s
  // after the first. analysis.clock turns an index into a time.
  for (int k = 0; k < links.samples(); ++k) request.seconds.push_back(k);
  request.sampling = settings.sampling;
  // A sample of few nodes costs less than handing it to another thread (measured: 41 nodes take a
  // third of the time on one thread that they take on fifteen).
  SamplePipeline samples(links, request, links.nodeCount() >= kNodesWorthThreads ? context.threads : 1);
  // Goes through the same clock as the labels, so the second asked for is counted from the trace's
  // first time when timeFromFirst is set, and on the trace's own scale otherwise.
  const std::optional<int> snapshotAt = settings.snapshot ? std::optional<int>(nearestSample(*settings.snapshot, analysis.clock, links.samples()))
                                                          : std::nullopt;
  for (int k = 0; k < links.samples(); ++k) {
    platform::stopIfInterrupted();
    // Taken once per turn in the order of request.seconds, so k names the sample in hand, both for
    // the snapshot test and for its label.
    const SampleTopology& sample = samples.next();
    statistics.record(sample);
    if (snapshotAt && k == *snapshotAt) {
      const std::string path = filenames::dynamicSnapshotFile(folder, analysis.clock.label(k));
      // A snapshot that cannot be written is logged as a file failure, and the replay goes on so
      // that the statistics are still made.
      if (!statistics.writeSnapshot(path, sample)) logFileFailure(context, "Unable to make graphViz visualization:\n" + path + "\n");
    }
    context.progress.samples(k + 1, links.samples());
  }
  // Must precede close(), since statistics writes through out. The success line and the tally wait
  // for close() to report that the files were written.
  statistics.finish();
  if (!out.close()) return failed(context, "Unable to write the statistics files in:\n" + folder, true);
  context.clearConsole();
  context.runLog << "Statistics for " << settings.path << " have successfully been created\n";
  ++context.tally.analysed;
  context.tally.samples += statistics.samples();
  return Outcome::Completed;
}
