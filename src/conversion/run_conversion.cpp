// The conversion driver: single file or folder scan, output folders, converter, analysis.
#include "conversion/run_conversion.h"

#include <iostream>

#include "conversion/area_prompt.h"
#include "conversion/core_conversion.h"
#include "conversion/ns2_conversion.h"
#include "conversion/opnet_conversion.h"
#include "conversion/output_folder.h"
#include "core/file_names.h"
#include "core/scenario_kind.h"
#include "core/run_log.h"
#include "dynamic/analyse_trace.h"
#include "platform/console.h"
#include "platform/filesystem.h"

namespace {

// True when a parameter the run needs is "not given" (-1); sets the analysis run time limit.
bool isNotGiven(RunContext& context, const ConversionSettings& settings) {
  if (context.refreshInterval == -1 || context.transmissionRange == -1) return true;
  context.runTimeLimit = settings.analyse ? settings.runTimeLimit : 0;
  return settings.analyse && context.runTimeLimit == -1;
}

Outcome convertScenario(RunContext& context, const std::string& prefix) {
  if (context.scenarioKind == "NS2") return convertNs2Scenario(context, prefix);
  if (context.scenarioKind == "OPNET") return convertOpnetScenario(context, prefix);
  return convertCoreScenario(context, prefix);
}

// Converts, then analyses the new trace at tracePath when asked and the trace is complete.
Outcome convertAndAnalyse(RunContext& context, const ConversionSettings& settings,
                          const std::string& prefix, const std::string& tracePath) {
  if (context.scenarioKind.empty()) {
    logFailure(context, "Unrecognizable file type\n");
    return Outcome::Failed;
  }
  const Outcome converted = convertScenario(context, prefix);
  if (converted == Outcome::Failed || !settings.analyse) return converted;
  context.scenarioPath = tracePath;
  return analyseTrace(context, true, false, context.runTimeLimit, 0);
}

Outcome convertSingle(RunContext& context, const ConversionSettings& settings) {
  const std::string path = context.scenarioPath;
  const std::optional<std::string> withoutExtension = filenames::withoutExtension(path, context.extension);
  if (!withoutExtension) {
    logFailure(context, "The file " + path + " does not end with " + context.extension + "\n\n");
    return Outcome::Failed;
  }
  context.outputPrefixLength = static_cast<int>(withoutExtension->size());
  context.scenarioKind = scenarioKindOf(context.extension);
  if (!platform::pathExists(path)) {
    platform::clearConsole();
    logFailure(context, "The file " + path + " does not exist.\n\n");
    return Outcome::Failed;
  }
  if (context.scenarioKind == "CORE") {
    context.workPath = *withoutExtension + filenames::kCoreTrajectoryExtension;
    const bool hasTrajectory = platform::pathExists(context.workPath);
    platform::clearConsole();
    if (!hasTrajectory) {
      logFailure(context, "The file " + context.workPath + " does not exist.\n\n");
      return Outcome::Failed;
    }
  }
  if (isNotGiven(context, settings)) return Outcome::Completed;
  if (context.scenarioKind == "OPNET" && (context.areaLimitX == -1 || context.areaLimitY == -1)) {
    return Outcome::Completed;
  }
  context.outputFolder.clear();
  makeOutputFolder(context, "");
  context.outputPath = context.outputFolder + filenames::traceName(filenames::baseName(*withoutExtension));
  context.scenarioPath = path;
  return convertAndAnalyse(context, settings, "", context.outputPath);
}

Outcome convertFolder(RunContext& context, const ConversionSettings& settings) {
  std::string folder = context.scenarioPath;
  context.scenarioKind = scenarioKindOf(context.extension);
  const auto names = context.scenarioKind.empty()
                         ? std::nullopt
                         : platform::listDirectory(folder, "*" + context.extension);
  platform::clearConsole();
  if (!names || names->empty()) {
    logFailure(context, "\n\nThe file path is not valid\n\n");
    platform::clearConsole();
    return Outcome::Failed;
  }
  context.runLog << "\nFile path " << folder << " has been located.\n\n";
  folder += "\\";
  if (isNotGiven(context, settings)) return Outcome::Completed;
  // Limits the command file gives hold for every scenario; the prompt asks when one is not given.
  if (context.scenarioKind == "OPNET" && (context.areaLimitX == -1 || context.areaLimitY == -1)) {
    const AreaAnswer answer = askAreaLimits(context, std::cin, std::cout);
    if (answer == AreaAnswer::NoInput) {
      logFailure(context, "No area limits given\n");
      return Outcome::Failed;
    }
    if (answer == AreaAnswer::Cancelled) return Outcome::Completed;
  }
  Outcome outcome = Outcome::Completed;
  for (const std::string& name : *names) {
    if (!canOpenScenario(context, folder, name)) {
      outcome = Outcome::Failed;
      continue;
    }
    const std::string base = *filenames::withoutExtension(name, context.extension);
    context.scenarioPath = name;
    context.outputPrefixLength = static_cast<int>(base.size());
    if (context.scenarioKind == "CORE") context.workPath = base + filenames::kCoreTrajectoryExtension;
    context.outputFolder.clear();
    makeOutputFolder(context, folder);
    context.outputPath = context.outputFolder + filenames::traceName(base);
    context.scenarioPath = name;  // with its extension again
    const std::string tracePath = folder + filenames::outputFolder(base) + filenames::traceName(base);
    outcome = worstOf(outcome, convertAndAnalyse(context, settings, folder, tracePath));
  }
  return outcome;
}

}  // namespace

Outcome runConversion(RunContext& context, const ConversionSettings& settings) {
  context.transmissionRange = settings.transmissionRange;
  context.refreshInterval = settings.refreshInterval;
  context.areaLimitX = settings.areaLimitX;
  context.areaLimitY = settings.areaLimitY;
  openRunLog(context);
  if (settings.mode == "single") return convertSingle(context, settings);
  if (settings.mode == "multiple") return convertFolder(context, settings);
  return Outcome::Completed;
}
