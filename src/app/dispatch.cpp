// The dispatch table from operation word to operation entry.
#include "app/dispatch.h"


#include "conversion/run_conversion.h"
#include "app/command_file.h"
#include "core/run_log.h"
#include "dynamic/analyse_trace.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "static/run_static_analysis.h"
#include "summary/dynamic_summary.h"
#include "summary/static_summary.h"
#include "workbook/dynamic_workbook.h"
#include "workbook/static_workbook.h"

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
                                    command.areaLimitY};
  // Each new trace is analysed as operation "2" would, with a snapshot of its last sample.
  const TraceAnalysis analyse = [&](const std::string& tracePath) {
    return analyseTrace(context, TraceSettings{tracePath, settings.runTimeLimit, true, false, 0});
  };
  const Outcome outcome = runConversion(context, settings, analyse);
  platform::clearConsole();
  return outcome;
}

Outcome runTraceOperation(RunContext& context, const std::string& path, ValueReader& values) {
  platform::clearConsole();
  const TraceCommand command = readTraceCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const TraceSettings settings{path, static_cast<double>(command.runTimeLimit), false, command.snapshotWanted,
                               command.snapshotTime};
  const Outcome outcome = analyseTrace(context, settings);
  platform::clearConsole();
  return outcome;
}

Outcome runStaticOperation(RunContext& context, const std::string& path, ValueReader& values) {
  platform::clearConsole();
  const StaticCommand command = readStaticCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const StaticSettings settings{path, command.extension, command.mode == "single", command.rangeMetres,
                                command.dotWanted};
  const Outcome outcome = runStaticAnalysis(context, settings);
  platform::clearConsole();
  return outcome;
}

Outcome runSummaryOperation(RunContext& context, const std::string& path, ValueReader& values) {
  const SummaryCommand command = readSummaryCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const SummarySettings settings{path, command.scenarioPattern, command.extension, command.requestedRunTime};
  return command.kind == "Static" ? summarizeStatic(context, settings) : summarizeDynamic(context, settings);
}

Outcome runWorkbookOperation(RunContext& context, const std::string& path, ValueReader& values) {
  const WorkbookCommand command = readWorkbookCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const WorkbookSettings settings{path, command.scenarioPattern};
  return command.kind == "Static" ? buildStaticWorkbook(context, settings) : buildDynamicWorkbook(context, settings);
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
