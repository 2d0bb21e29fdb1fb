// The conversion driver: single file or folder scan, output folders, converter, analysis.
#include "conversion/run_conversion.h"

#include "conversion/area_prompt.h"
#include "conversion/core_conversion.h"
#include "conversion/ns2_conversion.h"
#include "conversion/opnet_conversion.h"
#include "conversion/output_folder.h"
#include "core/messages.h"
#include "core/file_names.h"
#include "core/run_log.h"
#include "core/scenario_jobs.h"
#include "core/scenario_kind.h"
#include "platform/console.h"
#include "platform/filesystem.h"

namespace {

// True when a parameter the run needs is "not given" (-1).
bool isNotGiven(const ConversionSettings& settings) {
  // Every run needs the refresh interval and the range, but the run time limit matters only to the
  // analysis, so a run without analysis may leave it at -1.
  if (settings.refreshInterval == -1 || settings.transmissionRange == -1) return true;
  return settings.analyse && settings.runTimeLimit == -1;
}

// The CORE converter is the fallthrough: a kind other than "NS2" or "OPNET" ends up there, so a
// new kind needs its own line before the last return.
Outcome convertScenario(RunContext& context, const std::string& kind, const ConversionSettings& settings,
                        const filenames::ScenarioFiles& files) {
  if (kind == "NS2") return convertNs2Scenario(context, settings, files);
  if (kind == "OPNET") return convertOpnetScenario(context, settings, files);
  return convertCoreScenario(context, settings, files);
}

// Creates the output folder, converts, then analyses the new trace when asked and complete.
// An ".xml" file is a CORE scenario or an OPNET export by its root element.
Outcome convertAndAnalyse(RunContext& context, const std::string& extensionKind, const ConversionSettings& settings,
                          const filenames::ScenarioFiles& files, const TraceAnalysis& analyse) {
  // From here on kind can differ from extensionKind: the extension gives "OPNET" for an XML file,
  // and the root element may turn that into a CORE scenario.
  const std::string kind = extensionKind == "OPNET" ? xmlScenarioKind(context.files, files.input()) : extensionKind;
  if (!prepareScenario(context, files, kind)) return Outcome::Failed;
  const Outcome converted = convertScenario(context, kind, settings, files);
  // The conditional yields one of the two counters itself, so a single increment serves both
  // results. It counts the conversion; the result of a later analysis goes back to the caller
  // without touching these counters here.
  ++(converted == Outcome::Completed ? context.tally.converted : context.tally.failed);
  // Without this return a trace left by an earlier run could be analysed as if this run had
  // written it.
  if (converted == Outcome::Failed || !settings.analyse) return converted;
  return analyse(context, files.trace());
}

// The checks run in a fixed order: extension, existence, trajectory file, then parameters not
// given. A wrong path is therefore reported as a failure even when a parameter is -1, and the
// silent Completed is reached only for input that exists.
Outcome convertSingle(RunContext& context, const ConversionSettings& settings, const TraceAnalysis& analyse) {
  const std::string& path = settings.path;
  // The folder argument is empty because path already carries its own folder.
  const std::optional<filenames::ScenarioFiles> files = filenames::scenarioFiles("", path, settings.extension);
  if (!files) {
    logFailure(context, messages::doesNotEndWith(path, settings.extension));
    return Outcome::Failed;
  }
  const std::string kind = scenarioKindOf(settings.extension);
  if (!context.files.pathExists(path)) {
    platform::clearConsole();
    logFailure(context, messages::doesNotExist(path));
    return Outcome::Failed;
  }
  // A CORE scenario recognised by its extension needs a second file, its trajectory. A CORE
  // scenario in an XML file has the kind "OPNET" at this point and passes by this check.
  if (kind == "CORE") {
    const bool hasTrajectory = context.files.pathExists(files->coreTrajectory());
    platform::clearConsole();
    if (!hasTrajectory) {
      logFailure(context, messages::doesNotExist(files->coreTrajectory()));
      return Outcome::Failed;
    }
  }
  if (isNotGiven(settings)) return Outcome::Completed;
  const bool areaMissing = settings.areaLimitX == -1 || settings.areaLimitY == -1;
  // The root element is looked up last because that means reading the file. One missing limit is
  // enough to end here: limits 500 and -1 count as missing. Unlike a folder, a single file brings
  // no prompt.
  if (kind == "OPNET" && areaMissing && xmlScenarioKind(context.files, path) == "OPNET") return Outcome::Completed;
  return convertAndAnalyse(context, kind, settings, *files, analyse);
}

// The settings with the area limits a folder of OPNET exports uses: the command file's, or when
// it gives none, the prompt's. Empty optional when the operation ends here (outcome says how).
std::optional<ConversionSettings> withAreaLimits(RunContext& context, const ConversionSettings& settings, Outcome& outcome) {
  // Set first, so that an answer which is neither NoInput nor Given ends the operation as
  // Completed with an empty optional.
  outcome = Outcome::Completed;
  if (settings.areaLimitX != -1 && settings.areaLimitY != -1) return settings;
  // Starts from the command file's values, one of which may be given, and is read back below once
  // the answer is Given.
  AreaLimits limits{settings.areaLimitX, settings.areaLimitY};
  const AreaAnswer answer = askAreaLimits(context, context.consoleIn, context.console, limits);
  if (answer == AreaAnswer::NoInput) {
    logFailure(context, "No area limits given\n");
    outcome = Outcome::Failed;
  }
  if (answer != AreaAnswer::Given) return std::nullopt;
  // The answer goes into a copy, as the caller's settings are const.
  ConversionSettings prompted = settings;
  prompted.areaLimitX = limits.x;
  prompted.areaLimitY = limits.y;
  return prompted;
}

// True when a file of names in folder is an OPNET export rather than a CORE scenario.
bool holdsOpnetExport(RunContext& context, const std::string& folder, const std::vector<std::string>& names) {
  // The search stops at the first export, so one export among CORE scenarios is enough to make the
  // area limits necessary for the folder.
  const std::string prefix = filenames::folderPrefix(folder, '\\');
  for (const std::string& name : names) {
    if (xmlScenarioKind(context.files, prefix + name) == "OPNET") return true;
  }
  return false;
}

// Everything that concerns the folder as a whole, the prompt included, is settled before the jobs
// start, so one answer serves all scenarios and no job has to ask on the console.
Outcome convertFolder(RunContext& context, const ConversionSettings& settings, const TraceAnalysis& analyse) {
  const std::string kind = scenarioKindOf(settings.extension);
  // An extension of no known kind skips the scan. It ends in the same message as a scan without a
  // result and a folder without matching files.
  const auto names = kind.empty() ? std::nullopt : scenarioNames(context, settings.path, "*" + settings.extension, settings.only);
  platform::clearConsole();
  if (!names || names->empty()) {
    logFailure(context, messages::kPathNotValid);
    platform::clearConsole();
    return Outcome::Failed;
  }
  context.runLog << messages::folderLocated(settings.path);
  const std::string folder = filenames::folderPrefix(settings.path, '\\');
  if (isNotGiven(settings)) return Outcome::Completed;
  // Holds the settings unless withAreaLimits empties it, which means the operation ends with the
  // outcome set there.
  std::optional<ConversionSettings> scenarioSettings = settings;
  Outcome outcome = Outcome::Completed;
  if (kind == "OPNET" && holdsOpnetExport(context, settings.path, *names)) {
    scenarioSettings = withAreaLimits(context, settings, outcome);
  }
  if (!scenarioSettings) return outcome;
  const ConversionSettings& each = *scenarioSettings;
  // The lambda captures by reference, so names, folder, kind and each must stay alive and
  // unchanged until the jobs are done. Tallies and log lines belong in job, not in the outer
  // context.
  const Outcome converted = runScenarioJobs(context, *names, [&](RunContext& job, size_t index) {
    const std::string& name = (*names)[index];
    if (!canOpenScenario(job, folder, name)) {
      ++job.tally.failed;
      return Outcome::Failed;
    }
    // The dereference relies on every name ending in the extension, which the search pattern "*" +
    // extension asked for.
    const filenames::ScenarioFiles files = *filenames::scenarioFiles(folder, name, each.extension);
    return convertAndAnalyse(job, kind, each, files, analyse);
  });
  outcome = worstOf(outcome, converted);
  return outcome;
}

}  // namespace

Outcome runConversion(RunContext& context, const ConversionSettings& settings, const TraceAnalysis& analyse) {
  // Must come first, as the checks in both branches report their failures to the run log.
  openRunLog(context);
  return settings.singleFile ? convertSingle(context, settings, analyse) : convertFolder(context, settings, analyse);
}
