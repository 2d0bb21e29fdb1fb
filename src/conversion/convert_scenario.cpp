// The converter of each scenario kind.
#include "conversion/convert_scenario.h"

#include "conversion/core_conversion.h"
#include "conversion/ns2_conversion.h"
#include "conversion/opnet_conversion.h"
#include "conversion/reported_conversion.h"
#include "scenario/output_folder.h"

namespace {

Outcome convertOfKind(RunContext& context, ScenarioKind kind, const ConversionSettings& settings,
                      const filenames::ScenarioFiles& files) {
  switch (kind) {
    case ScenarioKind::Ns2:
      return convertNs2Scenario(context, settings, files);
    case ScenarioKind::Opnet:
      return convertOpnetScenario(context, settings, files);
    case ScenarioKind::Core:
      return convertCoreScenario(context, settings, files);
    case ScenarioKind::CoreXml:
      return convertCoreXmlScenario(context, settings, files);
    case ScenarioKind::Csv:
    case ScenarioKind::One:
    case ScenarioKind::BonnMotion:
    case ScenarioKind::Fcd:
      return convertReportedScenario(context, settings, files, kind);
  }
  return Outcome::Failed;
}

}  // namespace

Outcome convertScenario(RunContext& context, const Scenario& scenario, const ConversionSettings& settings) {
  if (!prepareScenario(context, scenario)) return Outcome::Failed;
  const Outcome converted = convertOfKind(context, *scenario.kind, settings, scenario.files);
  ++(converted == Outcome::Completed ? context.tally.converted : context.tally.failed);
  return converted;
}
