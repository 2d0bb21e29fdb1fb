// Each operation's entry, composed where one stage hands over to another.
#include "app/operations.h"

#include "conversion/run_conversion.h"
#include "platform/console.h"
#include "summary/dynamic_summary.h"
#include "summary/static_summary.h"
#include "workbook/dynamic_workbook.h"
#include "workbook/static_workbook.h"

Outcome convertAndAnalyse(RunContext& context, const ConversionSettings& settings) {
  const TraceAnalysis analyse = [&](RunContext& scenario, const std::string& tracePath) {
    return analyseTrace(scenario, TraceSettings{tracePath, settings.runTimeLimit, true, false, 0, settings.otherRanges});
  };
  const Outcome outcome = runConversion(context, settings, analyse);
  platform::clearConsole();
  return outcome;
}

Outcome analyseOneTrace(RunContext& context, const TraceSettings& settings) {
  const Outcome outcome = analyseTrace(context, settings);
  platform::clearConsole();
  return outcome;
}

Outcome analysePlacements(RunContext& context, const StaticSettings& settings) {
  const Outcome outcome = runStaticAnalysis(context, settings);
  platform::clearConsole();
  return outcome;
}

Outcome summarise(RunContext& context, const SummarySettings& settings, bool dynamic) {
  return dynamic ? summarizeDynamic(context, settings) : summarizeStatic(context, settings);
}

Outcome buildWorkbook(RunContext& context, const WorkbookSettings& settings, bool dynamic) {
  return dynamic ? buildDynamicWorkbook(context, settings) : buildStaticWorkbook(context, settings);
}
