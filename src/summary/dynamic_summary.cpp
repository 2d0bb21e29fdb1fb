// Reading per-step statistics files and writing their means.
#include "summary/dynamic_summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>

#include "core/conversions.h"
#include "core/file_names.h"
#include "core/measured_range.h"
#include "core/messages.h"
#include "dynamic/neighbourhood_instability.h"
#include "dynamic/statistics_files.h"
#include "core/lines.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "summary/folder_scan.h"
#include "summary/tidy_summary.h"
#include "core/timing.h"
#include "trace/trace_clock.h"
#include "trace/trace_reader.h"

namespace {

// The samples of one instability window: its first line belongs to step kWindowSpan - 1, so
// steps 0 to M have windowCount(M) lines.
constexpr long long kWindowSpan = NeighbourhoodInstability::kWindow;
// Counts the windows that end within steps 0 to m. With a span of 10, m = 12 gives 4 windows,
// ending at steps 9, 10, 11 and 12. A run shorter than one window gives zero or a negative count,
// which the callers accept: addSteps then reads no line and averageOfSteps returns 0.
constexpr long long windowCount(long long m) { return m + 2 - kWindowSpan; }

// A per-step statistics file, in the layout the analysis writes it, and what a summary says when
// it cannot be opened.
struct StepFile {
  StatisticsFile file;
  const char* failure;

  const char* name() const { return statisticsFileName(file); }
  StepFileLayout layout() const { return stepFileLayout(file); }
};

// The values index both kStepFiles and DynamicSums::steps, so the order here must match the order
// of that table. kSeriesCount has to stay last, as it sizes both arrays.
enum StepSeries { Components, Neighbours, Links, Diameter, PathLength, Coverage, Clustering, Instability, kSeriesCount };

constexpr std::array<StepFile, kSeriesCount> kStepFiles = {{
    {StatisticsFile::Components, "Unable to open components file:\n"},
    {StatisticsFile::AverageNeighbours, "Unable to open average neighbours file:\n"},
    {StatisticsFile::Links, "Unable to open links file:\n"},
    {StatisticsFile::Diameter, "Unable to open diameter file:\n"},
    {StatisticsFile::AveragePathLength, "Unable to open path lengths file:\n"},
    {StatisticsFile::Coverage, "Unable to open coverage file:\n"},
    {StatisticsFile::AverageClustering, "Unable to open clustering file:\n"},
    {StatisticsFile::AverageInstability, "Unable to open instability file:\n"},
}};

// Per series, per value of a line, per step: the sum over the scenarios read so far.
struct DynamicSums {
  // Series with one value per line leave the second vector empty. Each vector grows while the
  // first scenario is read, and later scenarios add onto the same elements.
  std::array<std::array<std::vector<double>, 2>, kSeriesCount> steps;
  double predictability = 0;
  RangeAgreement ranges;  // every scenario's statistics at one range
};

// The words of a complete line (one that ends with a line end); empty optional at the end of
// the file or for a last line without its line end.
std::optional<std::vector<std::string>> completeLineWords(std::istream& in) {
  std::string line;
  // getline sets the end-of-file flag when text runs out before a line end, so a last line such as
  // "7 3.5" without its newline is rejected even though it was read: its last number may be cut
  // short. An empty line that does end properly gives an empty word list, not an empty optional.
  if (!std::getline(in, line) || in.eof()) return std::nullopt;
  stripCarriageReturn(line);
  std::vector<std::string> words;
  for (const std::string_view word : splitWords(line)) words.emplace_back(word);
  return words;
}

// Whether a line is the one of the step: its first word is the step's sample second, or for the
// instability windows three numbers.
bool isStepLine(const std::vector<std::string>& words, const StepFile& file, long long step, const StepClock& seconds) {
  // Two leading words mark the instability layout. Its lines are only checked for three numbers;
  // neither the step nor the clock is compared with them.
  if (file.layout().leadingWords == 2) {
    return words.size() >= 3 && statisticNumber(words[0]) && statisticNumber(words[1]) && statisticNumber(words[2]);
  }
  // The label is compared as text, so the same second written in another form does not match. A
  // missing or repeated line therefore shows up at the first step whose label differs.
  return !words.empty() && words[0] == seconds.label(step);
}

// ShortOfStepM covers a file that ends early, a cut last line and a line that belongs to another
// step. NotANumber means the line was the right one but a value in it was absent or unreadable.
enum class StepRead { Complete, ShortOfStepM, NotANumber };

// Adds the values of lines 0 to lines - 1 of a step file to the sums, which grow with the lines
// read. Stops at the first line that falls short or holds a value that is not a number.
StepRead addSteps(std::istream& in, const StepFile& file, long long lines, const StepClock& seconds,
                  std::array<std::vector<double>, 2>& sums) {
  // With lines at zero or below nothing is read and the result is Complete. Lines after the last
  // one wanted are left unread, so a file may be longer than the summary needs.
  for (long long step = 0; step < lines; ++step) {
    const std::optional<std::vector<std::string>> words = completeLineWords(in);
    if (!words || !isStepLine(*words, file, step, seconds)) return StepRead::ShortOfStepM;
    const StepFileLayout layout = file.layout();
    for (int v = 0; v < layout.values; ++v) {
      const size_t at = static_cast<size_t>(layout.leadingWords + v);
      // A line with the right label but too few words is treated like one with an unreadable
      // value; the size test also keeps the index within the words.
      const std::optional<double> value = at < words->size() ? statisticNumber((*words)[at]) : std::nullopt;
      if (!value) return StepRead::NotANumber;
      std::vector<double>& series = sums[static_cast<size_t>(v)];
      // Growing by one element per line read keeps memory in step with the file and not with the
      // requested run time, which may stand for up to 1e9 steps.
      if (series.size() <= static_cast<size_t>(step)) series.resize(static_cast<size_t>(step) + 1, 0.0);
      series[static_cast<size_t>(step)] += *value;
    }
  }
  return StepRead::Complete;
}

// Adds one scenario to the sums, stopping at the first file that cannot be used. A failure can
// come after some series were already added, so the sums are not usable once this returns false;
// summarizeDynamic gives up at that point.
bool readScenario(RunContext& context, const ScenarioEntry& entry, long long lastStep, DynamicSums& sums) {
  // Checked before anything of the scenario is added, since means over scenarios analysed at
  // different ranges would mix unlike figures.
  if (const auto mixed = sums.ranges.disagreement(context.files, entry.baseName, entry.files.statistics(filenames::kSamplesCsv))) {
    logFailure(context, *mixed);
    return false;
  }
  auto runTimeFile = openScenarioFile(context, entry.files.statistics(filenames::kRunTime), "Unable to open run time file:\n");
  if (!runTimeFile) return false;
  double runTime = 0;
  if (!(*runTimeFile >> runTime)) {
    logFailure(context, messages::notANumberIn(entry.files.statistics(filenames::kRunTime)));
    return false;
  }
  const std::string tracePath = entry.files.statistics(filenames::traceName(entry.baseName));
  auto trace = openScenarioFile(context, tracePath, "Unable to open output file:\n");
  if (!trace) return false;
  int nodes = 0, interval = 0;
  std::string title;
  std::getline(*trace, title);
  // The first line is skipped as text; nodes is read only to get to the interval that follows it.
  if (!(*trace >> nodes >> interval)) {
    logFailure(context, messages::notANumberIn(tracePath));
    return false;
  }
  // The header was read from the same stream that readTraceTiming is given, so the stream's flags
  // are cleared and it goes back to the start first.
  trace->clear();
  trace->seekg(0);
  const StepClock seconds(readTraceTiming(*trace), interval);
  const double product = seconds.span(lastStep);
  // A requested time beyond the scenario's own only warns here. Whether the scenario really falls
  // short is decided below, by the lines its step files hold.
  if (product > runTime) {
    context.runLog << "WARNING: Specified run time exceeds " << entry.baseName << " run time\n"
                   << "This will cause the statistics past this point to be calculated wrong\n"
                   << formatNumber(product) << " > " << timeText(runTime) << "\n";
  }
  for (int series = 0; series < kSeriesCount; ++series) {
    const StepFile& file = kStepFiles[static_cast<size_t>(series)];
    const std::string path = entry.files.statistics(file.name());
    auto in = openScenarioFile(context, path, file.failure);
    if (!in) return false;
    // Windows are fewer than steps: for lastStep = 12 and a span of 10, the instability file must
    // hold 4 lines and each other file 13.
    const long long lines = series == Instability ? windowCount(lastStep) : lastStep + 1;
    const StepRead read = addSteps(*in, file, lines, seconds, sums.steps[static_cast<size_t>(series)]);
    if (read == StepRead::ShortOfStepM) {
      logFailure(context, "Statistics of " + entry.baseName + " do not reach step " + std::to_string(lastStep) +
                              ":\n" + path + "\n");
    } else if (read == StepRead::NotANumber) {
      logFailure(context, messages::notANumberIn(path));
    }
    // Both kinds of failure have been logged above with the path, so the caller adds no message.
    if (read != StepRead::Complete) return false;
  }
  auto predictability = openScenarioFile(context, entry.files.statistics(filenames::kPredictability),
                                         "Unable to open predictability file:\n");
  if (!predictability) return false;
  std::string word;
  // The word is converted only if one could be read, so an empty file and an unreadable number end
  // in the same message.
  const std::optional<double> value = *predictability >> word ? statisticNumber(word) : std::nullopt;
  if (!value) {
    logFailure(context, messages::notANumberIn(entry.files.statistics(filenames::kPredictability)));
    return false;
  }
  sums.predictability += *value;
  return true;
}

}  // namespace

// Steps past the end of values add nothing, but the divisor stays as given. For values 2, 4, 6
// with first 1, last 2 and divisor 2 the result is (4 + 6) / 2 = 5. first must not be negative, as
// it is used as an index.
double averageOfSteps(const std::vector<double>& values, long long first, long long last, double divisor) {
  // Reached when M leaves nothing to average, for example the link averages at M = 0 or the
  // windows of a short run; the summary then shows 0 instead of dividing by zero.
  if (divisor <= 0) return 0;
  double sum = 0;
  for (long long step = first; step <= last && step < static_cast<long long>(values.size()); ++step) {
    sum += values[static_cast<size_t>(step)];
  }
  return sum / divisor;
}

namespace {

// n is the number of scenarios; the scan refuses fewer than two, so it is never zero here.
std::vector<double> dividedBy(const std::vector<double>& sums, double n) {
  std::vector<double> means(sums.size());
  for (size_t step = 0; step < sums.size(); ++step) means[step] = sums[step] / n;
  return means;
}

// Lines "<label> <value> <value>\n" for every step; the label of step i is i, then the step the
// window ends at when windowed (an instability window spans kWindowSpan steps).
std::string stepLines(const std::vector<double>& first, const std::vector<double>* second, bool windowed) {
  std::ostringstream out;
  for (size_t step = 0; step < first.size(); ++step) {
    out << step;
    // With a span of 10 the first line starts "0 9" and the next "1 10".
    if (windowed) out << ' ' << step + kWindowSpan - 1;
    out << ' ' << formatNumber(first[step]);
    // second must be at least as long as first. The callers pass two values of one series, which
    // addSteps grows together line by line.
    if (second != nullptr) out << ' ' << formatNumber((*second)[step]);
    out << '\n';
  }
  return out.str();
}

std::vector<SummaryFile> summaryFiles(const DynamicSums& sums, double n, long long m, const ScanResult& scan) {
  const auto means = [&](StepSeries series, int value) {
    return dividedBy(sums.steps[static_cast<size_t>(series)][static_cast<size_t>(value)], n);
  };
  // Steps 0 to M are M + 1 samples. For M = -1 this is 0, and the averages come out as 0.
  const double steps = static_cast<double>(m + 1);
  const auto single = [&](StepSeries series) {
    const std::vector<double> values = means(series, 0);
    return stepLines(values, nullptr, false) + "\nAverage: " + formatNumber(averageOfSteps(values, 0, m, steps)) + "\n";
  };
  const auto paired = [&](StepSeries series) {
    const std::vector<double> hops = means(series, 0), metres = means(series, 1);
    return stepLines(hops, &metres, false) + "\nAverage hops: " + formatNumber(averageOfSteps(hops, 0, m, steps)) +
           "\nAverage meters: " + formatNumber(averageOfSteps(metres, 0, m, steps)) + "\n";
  };
  // The step lines include step 0, but the averages and totals start at step 1 and the averages
  // divide by M, the number of steps after the first.
  const std::vector<double> added = means(Links, 0), lost = means(Links, 1);
  // The totals use the sums before division, so they run over all scenarios together. If two
  // scenarios add 3 and 5 links at step 1 and M is 1, the average added is 4 and the total added
  // is 8.
  const std::vector<double>& addedSums = sums.steps[Links][0];
  const std::vector<double>& lostSums = sums.steps[Links][1];
  const std::string links = stepLines(added, &lost, false) +
                            "\nAverage added: " + formatNumber(averageOfSteps(added, 1, m, static_cast<double>(m))) +
                            "\nAverage lost: " + formatNumber(averageOfSteps(lost, 1, m, static_cast<double>(m))) +
                            "\nTotal added: " + formatNumber(averageOfSteps(addedSums, 1, m, 1)) +
                            "\nTotal lost: " + formatNumber(averageOfSteps(lostSums, 1, m, 1)) + "\n";
  const std::vector<double> instability = means(Instability, 0);
  // Line i is the window starting at step i, so the last index is one below the window count.
  const std::string windows = stepLines(instability, nullptr, true) + "\nAverage: " +
                              formatNumber(averageOfSteps(instability, 0, windowCount(m) - 1, static_cast<double>(windowCount(m)))) + "\n";
  // Each text is complete before any file is opened for writing.
  return {
      {filenames::kComponentsSummary, single(Components)},
      {filenames::kAverageNeighboursSummary, single(Neighbours)},
      {filenames::kLinksSummary, links},
      {filenames::kAveragePathLengthSummary, paired(PathLength)},
      {filenames::kDiameterSummary, paired(Diameter)},
      {filenames::kCoverageSummary, single(Coverage)},
      {filenames::kClusteringSummary, single(Clustering)},
      {filenames::kInstabilitySummary, windows},
      {filenames::kPredictabilitySummary, formatNumber(sums.predictability / n) + "\n"},
      {filenames::kFilesList, scan.filesList},
      {filenames::kRunTime, formatNumber(static_cast<double>(m))},
  };
}

}  // namespace

// Reads every scenario before it creates the summary folder, so a scenario that cannot be read
// leaves no new folder and no changed summary behind. The scan sets outcome, which is returned as
// it stands when there is nothing to summarise; that can be Completed.
Outcome summarizeDynamic(RunContext& context, const SummarySettings& settings) {
  openRunLog(context);
  Outcome outcome = Outcome::Failed;
  const std::optional<ScanResult> scan = scanScenarioFolder(context, settings, outcome);
  const double requestedRunTime = settings.requestedRunTime;
  if (!scan) return outcome;
  // The integer part; far beyond any trace when huge or not a number (reading then runs dry).
  const double whole = std::isfinite(requestedRunTime) ? std::trunc(requestedRunTime) : 1e9;
  // 12.9 becomes step 12. Anything at or below -1 becomes -1, for which no step line is read and
  // the averages are 0.
  const long long m = static_cast<long long>(std::clamp(whole, -1.0, 1e9));
  DynamicSums sums;
  for (const ScenarioEntry& entry : scan->entries) {
    if (!readScenario(context, entry, m, sums)) return Outcome::Failed;
  }
  context.clearConsole();
  context.runLog << "Creating ouput files...\n";
  const std::optional<std::string> prefix = createSummaryFolder(context, *scan, settings.pattern);
  if (!prefix) return Outcome::Failed;
  std::vector<SummaryFile> files = summaryFiles(sums, static_cast<double>(scan->entries.size()), m, *scan);
  // Built before the writing so that the table goes out in the same batch as the other files. A
  // refused table does not hold those files back, but the operation still ends as Failed.
  const TidySummary tidy = tidySummary(context, *scan, AnalysisType::Dynamic, m, settings.style.tableRequired);
  const bool written = writeSummaryFiles(context, *prefix, files, tidy.table);
  return written && !tidy.refused ? Outcome::Completed : Outcome::Failed;
}
