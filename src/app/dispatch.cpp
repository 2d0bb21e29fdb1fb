// The dispatch table from operation word to operation entry.
#include "app/dispatch.h"

#include <iostream>

#include "conversion/run_conversion.h"
#include "app/command_file.h"
#include "core/run_log.h"
#include "core/scenario_kind.h"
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
  std::cout << message;
  openRunLog(context);
  logFailure(context, message);
  return Outcome::Failed;
}

Outcome runConversionOperation(RunContext& context, ValueReader& values) {
  platform::clearConsole();
  const ConversionCommand command = readConversionCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  context.extension = command.extension;
  const ConversionSettings settings{command.analyse,          command.areaLimitX,
                                    command.transmissionRange, command.areaLimitY,
                                    command.refreshInterval,   command.mode,
                                    command.runTimeLimit};
  const Outcome outcome = runConversion(context, settings);
  platform::clearConsole();
  return outcome;
}

Outcome runTraceOperation(RunContext& context, ValueReader& values) {
  platform::clearConsole();
  const TraceCommand command = readTraceCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  const Outcome outcome = analyseTrace(context, false, command.snapshotWanted,
                                       static_cast<double>(command.runTimeLimit),
                                       command.snapshotTime);
  platform::clearConsole();
  return outcome;
}

Outcome runStaticOperation(RunContext& context, ValueReader& values) {
  platform::clearConsole();
  const StaticCommand command = readStaticCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  context.extension = command.extension;
  if (command.mode != "single" && command.mode != "multiple") return Outcome::Completed;
  const Outcome outcome = runStaticAnalysis(context, command.rangeMetres, command.dotWanted, command.mode == "single");
  platform::clearConsole();
  return outcome;
}

Outcome runSummaryOperation(RunContext& context, ValueReader& values) {
  const SummaryCommand command = readSummaryCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  context.extension = command.extension;
  // An unknown extension leaves the kind as it was.
  if (const std::string kind = scenarioKindOf(context.extension); !kind.empty()) context.scenarioKind = kind;
  if (command.kind == "Static") return summarizeStatic(context, command.scenarioPattern);
  if (command.kind == "Dynamic") return summarizeDynamic(context, command.scenarioPattern, command.requestedRunTime);
  return Outcome::Completed;
}

Outcome runWorkbookOperation(RunContext& context, ValueReader& values) {
  const WorkbookCommand command = readWorkbookCommand(values);
  if (values.missing()) return reportMissingValue(context, values);
  if (command.kind == "Static") return buildStaticWorkbook(context, command.scenarioPattern);
  if (command.kind == "Dynamic") return buildDynamicWorkbook(context, command.scenarioPattern);
  return Outcome::Completed;
}

struct OperationEntry {
  const char* word;
  Outcome (*run)(RunContext&, ValueReader&);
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
      context.scenarioPath = head->path;
      ValueReader values(in);
      return entry.run(context, values);
    }
  }
  platform::clearConsole();
  std::cout << kInvalidOption << kOperationList;
  recordFailure(context, kInvalidOption);
  return Outcome::Failed;
}

Outcome runCommandFilePath(RunContext& context, const std::string& path) {
  std::ifstream in = platform::openForReading(path);
  if (!in.is_open()) {
    const std::string message = "Unable to open command file: " + path + "\n";
    std::cout << message;
    recordFailure(context, message);
    return Outcome::Failed;
  }
  return runCommandFile(context, in);
}
