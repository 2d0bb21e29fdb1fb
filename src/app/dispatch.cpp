// The dispatch table from operation word to operation entry.
#include "app/dispatch.h"

#include "app/command_file.h"
#include "app/operations.h"
#include "core/run_log.h"
#include "platform/filesystem.h"

namespace {

// Shared by the five operations for a value that could not be read. The operation itself is not
// started on this path, so the run log is opened here before the failure is written to it.
Outcome reportMissingValue(RunContext& context, const ValueReader& values) {
  const std::string& message = values.problem();
  context.console << message;
  openRunLog(context);
  logFailure(context, message);
  return Outcome::Failed;
}

// The scenarios a command file names: its path, one file or a folder (mode word), scanned for the
// extension word; a conversion spells a folder's paths with a backslash.
ScenarioSelection commandScenarios(const std::string& path, const std::string& extension, const std::string& mode,
                                   char separator) {
  ScenarioSelection scenarios;
  scenarios.path = path;
  // Any word but "single" means a folder; choice() has already limited the word to "single" or
  // "multiple" in lower case.
  scenarios.folder = mode != "single";
  scenarios.extension = extension;
  scenarios.separator = separator;
  return scenarios;
}

Outcome runConversionOperation(RunContext& context, const std::string& path, ValueReader& values) {
  context.clearConsole();
  const ConversionCommand command = readConversionCommand(values);
  // Must come before the command is used: after a failure the remaining fields hold defaults that
  // look like real values, such as a mode of "single".
  if (values.missing()) return reportMissingValue(context, values);
  ConversionRun run;
  run.scenarios = commandScenarios(path, command.extension, command.mode, '\\');
  run.settings.refreshInterval = command.refreshInterval;
  run.settings.ranges.metres = {command.transmissionRange};
  // Both limits are needed: with -1 and 500 the area is left as ConversionRun set it up. A -1 here
  // does not count as a value not given below.
  if (command.areaLimitX != -1 && command.areaLimitY != -1) run.settings.area = AreaLimits{command.areaLimitX, command.areaLimitY};
  run.analyse = command.analyse;
  // Without analysis the limit becomes 0 whatever the file says, so a -1 in that place marks a
  // value as not given only when analysis is wanted.
  run.analysis.runTimeLimit = command.analyse ? command.runTimeLimit : 0;
  // "-1" stands for a value not given.
  run.valueNotGiven = command.refreshInterval == -1 || command.transmissionRange == -1 || run.analysis.runTimeLimit == -1;
  return convertAndAnalyse(context, run);
}

Outcome runTraceOperation(RunContext& context, const std::string& path, ValueReader& values) {
  context.clearConsole();
  const TraceCommand command = readTraceCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  TraceSettings settings;
  settings.tracePath = path;
  settings.runTimeLimit = command.runTimeLimit;
  settings.snapshotWanted = command.snapshotWanted;
  // Stays 0 when no snapshot is wanted, so it has meaning only together with snapshotWanted.
  settings.snapshotTime = command.snapshotTime;
  return analyseOneTrace(context, settings);
}

Outcome runStaticOperation(RunContext& context, const std::string& path, ValueReader& values) {
  context.clearConsole();
  const StaticCommand command = readStaticCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  PlacementRun run;
  run.scenarios = commandScenarios(path, command.extension, command.mode, '/');
  // Braces refuse an implicit conversion from int to double, hence the cast.
  run.settings.ranges.metres = {static_cast<double>(command.rangeMetres)};
  run.settings.dotWanted = command.dotWanted;
  return analysePlacements(context, run);
}

// Takes the path as a folder, with no mode word, and unlike the three operations above does not
// clear the console. The pattern is a whole line and may hold blanks.
Outcome runSummaryOperation(RunContext& context, const std::string& path, ValueReader& values) {
  const SummaryCommand command = readSummaryCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  SummarySettings settings;
  settings.folder = path;
  settings.pattern = command.scenarioPattern;
  settings.extension = command.extension;
  settings.requestedRunTime = command.requestedRunTime;
  return summarise(context, settings, analysisOfCommandWord(command.kind));
}

Outcome runWorkbookOperation(RunContext& context, const std::string& path, ValueReader& values) {
  // The pattern is a single word here, unlike in the summary: in "Scenario5.* run Static" the word
  // "run" would be taken as the kind and refused.
  const WorkbookCommand command = readWorkbookCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  WorkbookSettings settings;
  settings.folder = path;
  settings.pattern = command.scenarioPattern;
  return buildWorkbook(context, settings, analysisOfCommandWord(command.kind));
}

struct OperationEntry {
  const char* word;
  Outcome (*run)(RunContext&, const std::string& path, ValueReader&);
};

// A new operation needs a row here and a line in kOperationList, which is separate text that
// nothing keeps in step with this table.
constexpr OperationEntry kOperations[] = {
    {"1", runConversionOperation}, {"2", runTraceOperation},   {"3", runStaticOperation},
    {"4", runSummaryOperation},    {"5", runWorkbookOperation},
};

}  // namespace

Outcome runCommandFile(RunContext& context, std::istream& in) {
  const std::optional<CommandHead> head = readCommandHead(in);
  if (head) {
    for (const OperationEntry& entry : kOperations) {
      // Compares text, not numbers, so "01" or "2x" matches no entry and ends in the invalid
      // option message, as does a file without any word.
      if (head->operation != entry.word) continue;
      // Continues on the stream that readCommandHead left just after the path line; reading
      // anything in between would shift the operation's values.
      ValueReader values(in);
      return entry.run(context, head->path, values);
    }
  }
  context.clearConsole();
  context.console << kInvalidOption << kOperationList;
  recordFailure(context, kInvalidOption);
  return Outcome::Failed;
}

Outcome runCommandFilePath(RunContext& context, const std::string& path) {
  // Owns the stream for the whole run. ValueReader keeps only a reference to it, so it must live
  // until runCommandFile returns.
  const std::unique_ptr<std::istream> in = context.files.openForReading(path);
  if (!in) {
    const std::string message = "Unable to open command file: " + path + "\n";
    context.console << message;
    recordFailure(context, message);
    return Outcome::Failed;
  }
  return runCommandFile(context, *in);
}
