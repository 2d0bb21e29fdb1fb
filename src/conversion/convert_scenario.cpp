// The one place a conversion chooses its timing: the kind's reader, then the one-second model
// (design timing) or the simulator's clock (exact).
#include "conversion/convert_scenario.h"

#include "conversion/design_trace.h"
#include "conversion/exact_trace.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "scenario/output_folder.h"
#include "scenario/scenario_kind.h"
#include "topology/radio.h"

namespace {

// Why the radio the run asks for does not fit the scenario; empty when it does.
std::optional<std::string> radioProblem(const ScenarioReading& reading, const RadioSettings& radio) {
  if (radio.threeD && !reading.hasHeights()) {
    return "--3d: the input gives no heights (a 3-D BonnMotion file, z in SUMO FCD or a CSV z column, Z_ in an ns-2 script have them)";
  }
  std::vector<std::string> ids = reading.ids;  // a node without an id of its own goes by its number
  for (size_t node = ids.size(); node < static_cast<size_t>(reading.nodeCount()); ++node) ids.push_back(std::to_string(node));
  if (std::optional<std::string> clash = stationIdProblem(radio.stations, ids)) return clash;
  return typeProblem(reading.types(), radio);
}

Outcome convertOfKind(RunContext& context, const KindInfo& kind, const ConversionSettings& settings,
                      const filenames::ScenarioFiles& files) {
  const bool exact = settings.timing == Timing::Exact;
  if (kind.reported && !exact) {
    logFailure(context, platform::toNativePath(files.input()) +
                            ": reported positions are converted in exact timing only (not with --timing design)\n");
    return Outcome::Failed;
  }
  ReadingOptions options = settings.reading;
  options.followsSimulator = exact;
  options.namesFaults = settings.style.namesInputFaults;
  options.area = settings.area;
  options.spill = {&context.files, context.spillBudget};
  std::optional<ScenarioReading> reading = kind.read(context, files, options);
  if (!reading) return Outcome::Failed;
  reading->title = files.name;
  if (reading->label.empty()) reading->label = files.name;
  if (const std::optional<std::string> problem = radioProblem(*reading, settings.radio)) {
    logFailure(context, platform::toNativePath(files.input()) + ": " + *problem + "\n");
    removeEmptyOutputFolder(context, files);  // nothing is written for a refused radio
    return Outcome::Failed;
  }
  const double range = settings.ranges.forScenario(reading->range);
  TraceWriter trace(context, files.trace(), reading->label);
  return exact ? writeExactTrace(context, settings, trace, *reading, range) : writeDesignTrace(context, settings, trace, *reading, range);
}

}  // namespace

Outcome convertScenario(RunContext& context, const Scenario& scenario, const ConversionSettings& settings) {
  if (!prepareScenario(context, scenario)) return Outcome::Failed;
  const Outcome converted = convertOfKind(context, kindInfo(*scenario.kind), settings, scenario.files);
  ++(converted == Outcome::Completed ? context.tally.converted : context.tally.failed);
  return converted;
}
