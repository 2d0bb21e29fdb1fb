// Each operation's entry: the scenarios listed, checked and run as jobs, composed where one stage
// hands over to another.
#include "app/operations.h"

#include "conversion/area_prompt.h"
#include "conversion/convert_scenario.h"
#include <functional>

#include "core/conversions.h"
#include "core/messages.h"
#include "core/run_log.h"
#include "core/scenario_jobs.h"
#include "platform/filesystem.h"
#include "scenario/foreign_files.h"
#include "scenario/output_folder.h"
#include "summary/dynamic_summary.h"
#include "summary/static_summary.h"
#include "workbook/dynamic_workbook.h"
#include "workbook/static_workbook.h"

namespace {

std::vector<std::string> namesOf(const std::vector<Scenario>& scenarios) {
  std::vector<std::string> names;
  for (const Scenario& scenario : scenarios) names.push_back(scenario.files.name);
  return names;
}

// Runs each scenario of a folder through run as a job, once its file opens.
Outcome runFolderJobs(RunContext& context, const std::vector<Scenario>& scenarios,
                      const std::function<Outcome(RunContext&, const Scenario&)>& run) {
  return runScenarioJobs(context, namesOf(scenarios), [&](RunContext& job, size_t index) {
    const Scenario& scenario = scenarios[index];
    if (!canOpenScenario(job, scenario.files.folder, scenario.files.name)) {
      ++job.tally.failed;
      return Outcome::Failed;
    }
    return run(job, scenario);
  });
}

// The failure of a folder that holds no scenario to take: the command file's words, or in a flag run
// what was looked for.
void logEmptySelection(RunContext& context, const ScenarioSelection& scenarios, const ScenarioList& list, bool plain) {
  const std::optional<ScenarioKind> kind = kindOfExtension(scenarios.extension);
  if (!plain || list.status != ListStatus::Listed || !kind) {
    logFailure(context, messages::kPathNotValid);
  } else if (!scenarios.only.empty()) {
    // A name given without its extension: the file it meant, when the folder holds it.
    const std::string meant = scenarios.only + scenarios.extension;
    const bool near = filenames::extensionOf(scenarios.only).empty() &&
                      context.files.pathExists(filenames::folderPrefix(scenarios.path, '/') + meant);
    logFailure(context, "--only " + scenarios.only + " matches no scenario in " + scenarios.path +
                            (near ? "; did you mean " + meant + "? (--only takes a file's name with its extension)" : "") + "\n");
  } else {
    logFailure(context, "No " + scannedFor(*kind) + " in " + scenarios.path + "\n");
  }
}

// What a scenario's reader could not read.
std::string unreadNumber(const BadConversion& error) {
  return error.text().empty() ? std::string("a number is missing") : "\"" + error.text() + "\" is not a number";
}

// A number a reader could not read: a flag run fails this input alone, named by its path with what
// describe says of the error, and goes on; a command file stops there with the reader's error.
Outcome namingUnreadNumbers(RunContext& context, const std::string& path, const RunStyle& style, const std::function<Outcome()>& run,
                            const std::function<std::string(const BadConversion&)>& describe = unreadNumber) {
  try {
    return run();
  } catch (const BadConversion& error) {
    if (!style.namesInputFaults) throw;
    logFailure(context, platform::toNativePath(path) + ": " + describe(error) + "\n");
    ++context.tally.failed;
    return Outcome::Failed;
  }
}

Outcome convertOne(RunContext& context, const ConversionRun& run, const ConversionSettings& settings,
                   const Scenario& scenario) {
  const std::string folder = scenario.files.outputFolder();
  const bool folderWasThere = context.files.pathExists(folder);
  const Outcome converted = namingUnreadNumbers(context, scenario.files.input(), settings.style,
                                                [&] { return convertScenario(context, scenario, settings); });
  // A flag run that failed leaves no output folder it made and put nothing in.
  if (converted == Outcome::Failed && settings.style.namesInputFaults && !folderWasThere) context.files.removeEmptyFolder(folder);
  if (converted == Outcome::Failed || !run.analyse) return converted;
  TraceSettings analysis = run.analysis;
  analysis.tracePath = scenario.files.trace();
  analysis.afterConversion = true;
  analysis.ranges = settings.ranges;
  const bool hadTables = context.files.pathExists(filenames::statisticsFile(folder, filenames::kSamplesCsv));
  const Outcome analysed = analyseTrace(context, analysis);
  // The conversion put its trace in place before the analysis failed: said, since the tables
  // beside it are still the earlier run's.
  if (analysed == Outcome::Failed && hadTables && settings.style.namesInputFaults) {
    logNotice(context, platform::toNativePath(scenario.files.trace()) +
                           ": replaced by this run's trace; the analysis failed, so the tables beside it are still the earlier run's\n");
  }
  return analysed;
}

// A flag run's check of a file given as a scenario: false (logged, counted) when it is a file of
// another tool.
bool isForeign(RunContext& context, const std::string& path) {
  const std::optional<std::string> what = foreignFile(context.files, path);
  if (!what) return true;
  logFailure(context, platform::toNativePath(path) + " is " + *what + "\n");
  ++context.tally.failed;
  return false;
}

// A scenario given as a file: it must exist (a CORE setup with its trajectory) before anything is
// converted; an OPNET export without area limits stops silently.
Outcome convertFile(RunContext& context, const ConversionRun& run, const ScenarioList& list) {
  const std::string& path = run.scenarios.path;
  if (list.status == ListStatus::WrongExtension) {
    logFailure(context, messages::doesNotEndWith(path, run.scenarios.extension));
    return Outcome::Failed;
  }
  const Scenario& scenario = list.scenarios.front();
  if (!context.files.pathExists(path)) {
    context.clearConsole();
    logFileFailure(context, messages::doesNotExist(path));
    ++context.tally.failed;
    return Outcome::Failed;
  }
  if (run.settings.style.namesInputFaults && !isForeign(context, path)) return Outcome::Failed;
  const bool needsArea = scenario.kind && kindInfo(*scenario.kind).needsArea && !run.settings.area;
  if (run.settings.style.namesInputFaults && needsArea) {
    logFailure(context, platform::toNativePath(path) + ": an OPNET export needs its area: give --area X Y\n");
    ++context.tally.failed;
    return Outcome::Failed;
  }
  if (const std::string required = scenario.kind ? kindInfo(*scenario.kind).required : ""; !required.empty()) {
    const bool present = context.files.pathExists(scenario.files.companion(required));
    context.clearConsole();
    if (!present) {
      logFileFailure(context, messages::doesNotExist(scenario.files.companion(required)));
      return Outcome::Failed;
    }
  }
  if (run.valueNotGiven || needsArea) return Outcome::Completed;
  return convertOne(context, run, run.settings, scenario);
}

bool holdsScenarioWithoutArea(const std::vector<Scenario>& scenarios) {
  for (const Scenario& scenario : scenarios) {
    if (scenario.kind && kindInfo(*scenario.kind).needsArea) return true;
  }
  return false;
}

// The settings with the area limits a folder of OPNET exports uses: the run's, or when it gives
// none, the prompt's. Empty optional when the operation ends here (outcome says how).
std::optional<ConversionSettings> withAreaLimits(RunContext& context, const ConversionSettings& settings, Outcome& outcome) {
  outcome = Outcome::Completed;
  if (settings.area) return settings;
  AreaLimits limits;
  const AreaAnswer answer = askAreaLimits(context, context.consoleIn, context.console, limits);
  if (answer == AreaAnswer::NoInput) {
    logFailure(context, "No area limits given\n");
    outcome = Outcome::Failed;
  }
  if (answer != AreaAnswer::Given) return std::nullopt;
  ConversionSettings prompted = settings;
  prompted.area = limits;
  return prompted;
}

Outcome convertFolder(RunContext& context, const ConversionRun& run, const ScenarioList& list) {
  context.clearConsole();
  if (list.status != ListStatus::Listed || list.scenarios.empty()) {
    logEmptySelection(context, run.scenarios, list, run.settings.style.namesInputFaults);
    context.clearConsole();
    return Outcome::Failed;
  }
  context.runLog << messages::folderLocated(run.scenarios.path);
  if (run.valueNotGiven) return Outcome::Completed;
  Outcome outcome = Outcome::Completed;
  std::optional<ConversionSettings> settings = run.settings;
  if (holdsScenarioWithoutArea(list.scenarios)) settings = withAreaLimits(context, run.settings, outcome);
  if (!settings) return outcome;
  return worstOf(outcome, runFolderJobs(context, list.scenarios, [&](RunContext& job, const Scenario& scenario) {
                   return convertOne(job, run, *settings, scenario);
                 }));
}

Outcome placementsOfFolder(RunContext& context, const PlacementRun& run, const ScenarioList& list) {
  context.clearConsole();
  if (list.status != ListStatus::Listed || list.scenarios.empty()) {
    if (!run.settings.style.namesInputFaults) context.runLog << run.scenarios.path << "/*" << run.scenarios.extension;
    logEmptySelection(context, run.scenarios, list, run.settings.style.namesInputFaults);
    context.clearConsole();
    return Outcome::Failed;
  }
  context.runLog << messages::folderLocated(run.scenarios.path);
  return runFolderJobs(context, list.scenarios, [&](RunContext& job, const Scenario& scenario) {
    if (scenario.files.name.find(filenames::kTraceSuffix) != std::string::npos) return Outcome::Completed;
    return namingUnreadNumbers(job, scenario.files.input(), run.settings.style, [&] { return analysePlacement(job, scenario, run.settings); });
  });
}

}  // namespace

Outcome convertAndAnalyse(RunContext& context, const ConversionRun& run) {
  openRunLog(context);
  const ScenarioList list = listScenarios(context.files, run.scenarios);
  const Outcome outcome = run.scenarios.folder ? convertFolder(context, run, list) : convertFile(context, run, list);
  context.clearConsole();
  return outcome;
}

// A trace whose record holds what is not a number (or not a count of samples): a flag run names
// the trace with the reader's words; a command file says only those.
Outcome analyseOneTrace(RunContext& context, const TraceSettings& settings) {
  const Outcome outcome = namingUnreadNumbers(
      context, settings.tracePath, settings.style, [&] { return analyseTrace(context, settings); },
      [](const BadConversion& error) { return std::string(error.what()); });
  context.clearConsole();
  return outcome;
}

std::optional<std::string> traceToAnalyse(RunContext& context, const std::string& path, std::string& problem) {
  const std::string shown = platform::toNativePath(path);
  if (context.files.isDirectory(path)) {
    const std::vector<std::string> traces =
        context.files.listDirectory(path, std::string("*") + filenames::kTraceSuffix).value_or(std::vector<std::string>{});
    if (traces.size() == 1) return filenames::folderPrefix(path, '/') + traces.front();
    problem = shown + " is a folder " +
              (traces.empty() ? std::string("without a trace") : "of " + std::to_string(traces.size()) + " traces") +
              ": give a trace (\"<name> output/<name>" + filenames::kTraceSuffix + "\") or a scenario's output folder";
    return std::nullopt;
  }
  if (!context.files.pathExists(path)) return path;  // the analysis names it
  if (const std::optional<std::string> what = foreignFile(context.files, path)) {
    problem = shown + " is " + *what;
    return std::nullopt;
  }
  const std::optional<ScenarioKind> kind = kindOf(context.files, path);
  if (!filenames::statisticsFolder(path) && kind) {
    problem = shown + " is a scenario (" + scannedFor(*kind) + "), not a trace: manetstat convert " + shown +
              " --analyse converts and analyses it";
    return std::nullopt;
  }
  return path;
}

Outcome analysePlacements(RunContext& context, const PlacementRun& run) {
  openRunLog(context);
  context.clearConsole();
  const ScenarioList list = listScenarios(context.files, run.scenarios);
  Outcome outcome = Outcome::Failed;
  if (run.scenarios.folder) {
    outcome = placementsOfFolder(context, run, list);
  } else if (list.status == ListStatus::WrongExtension) {
    logFailure(context, messages::doesNotEndWith(run.scenarios.path, run.scenarios.extension));
  } else if (run.settings.style.namesInputFaults && context.files.pathExists(run.scenarios.path) && !isForeign(context, run.scenarios.path)) {
    outcome = Outcome::Failed;
  } else {
    const Scenario& scenario = list.scenarios.front();
    outcome = namingUnreadNumbers(context, scenario.files.input(), run.settings.style, [&] { return analysePlacement(context, scenario, run.settings); });
  }
  context.clearConsole();
  return outcome;
}

Outcome summarise(RunContext& context, const SummarySettings& settings, AnalysisType type) {
  return type == AnalysisType::Dynamic ? summarizeDynamic(context, settings) : summarizeStatic(context, settings);
}

Outcome buildWorkbook(RunContext& context, const WorkbookSettings& settings, AnalysisType type) {
  return type == AnalysisType::Dynamic ? buildDynamicWorkbook(context, settings) : buildStaticWorkbook(context, settings);
}
