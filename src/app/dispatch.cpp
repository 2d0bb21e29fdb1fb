// The dispatch table from operation word to operation entry.
#include "app/dispatch.h"

#include "app/command_file.h"
#include "app/operations.h"
#include "core/run_log.h"
#include "platform/console.h"
#include "platform/filesystem.h"

namespace {

Outcome reportMissingValue(RunContext& context, const ValueReader& values) {
  const std::string& message = values.problem();
  context.console << message;
  openRunLog(context);
  logFailure(context, message);
  return Outcome::Failed;
}

Outcome runConversionOperation(RunContext& context, const std::string& path, ValueReader& values) {
  platform::clearConsole();
  const ConversionCommand command = readConversionCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const ConversionSettings settings{path,
                                    command.extension,
                                    command.mode == "single",
                                    command.refreshInterval,
                                    command.transmissionRange,
                                    command.analyse,
                                    command.analyse ? command.runTimeLimit : 0,
                                    command.areaLimitX,
                                    command.areaLimitY,
                                    0,
                                    {},
                                    true,
                                    ""};
  return convertAndAnalyse(context, settings);
}

Outcome runTraceOperation(RunContext& context, const std::string& path, ValueReader& values) {
  platform::clearConsole();
  const TraceCommand command = readTraceCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const TraceSettings settings{path,  static_cast<double>(command.runTimeLimit), false, command.snapshotWanted,
                               command.snapshotTime, {}};
  return analyseOneTrace(context, settings);
}

Outcome runStaticOperation(RunContext& context, const std::string& path, ValueReader& values) {
  platform::clearConsole();
  const StaticCommand command = readStaticCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const StaticSettings settings{path, command.extension, command.mode == "single", command.rangeMetres,
                                command.dotWanted, {}, true, ""};
  return analysePlacements(context, settings);
}

Outcome runSummaryOperation(RunContext& context, const std::string& path, ValueReader& values) {
  const SummaryCommand command = readSummaryCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const SummarySettings settings{path, command.scenarioPattern, command.extension, command.requestedRunTime};
  return summarise(context, settings, command.kind == "Dynamic");
}

Outcome runWorkbookOperation(RunContext& context, const std::string& path, ValueReader& values) {
  const WorkbookCommand command = readWorkbookCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const WorkbookSettings settings{path, command.scenarioPattern};
  return buildWorkbook(context, settings, command.kind == "Dynamic");
}

struct OperationEntry {
  const char* word;
  Outcome (*run)(RunContext&, const std::string& path, ValueReader&);
};

constexpr OperationEntry kOperations[] = {
    {"1", runConversionOperation}, {"2", runTraceOperation},   {"3", runStaticOperation},
    {"4", runSummaryOperation},    {"5", runWorkbookOperation},
};

}  // namespace

Outcome runCommandFile(RunContext& context, std::istream& in) {
  const std::optional<CommandHead> head = readCommandHead(in);
  if (head) {
    for (const OperationEntry& entry : kOperations) {
      if (head->operation != entry.word) continue;
      ValueReader values(in);
      return entry.run(context, head->path, values);
    }
  }
  platform::clearConsole();
  context.console << kInvalidOption << kOperationList;
  recordFailure(context, kInvalidOption);
  return Outcome::Failed;
}

Outcome runCommandFilePath(RunContext& context, const std::string& path) {
  const std::unique_ptr<std::istream> in = context.files.openForReading(path);
  if (!in) {
    const std::string message = "Unable to open command file: " + path + "\n";
    context.console << message;
    recordFailure(context, message);
    return Outcome::Failed;
  }
  return runCommandFile(context, *in);
}
