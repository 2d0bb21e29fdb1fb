// The static analysis of one scenario and the placement of each kind.
#include "static/run_static_analysis.h"

#include <optional>
#include <sstream>

#include "core/file_names.h"
#include "core/stale_files.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "scenario/output_folder.h"
#include "scenario/placement_readers.h"
#include "scenario/scenario_kind.h"
#include "static/static_files.h"
#include "static/static_links.h"
#include "topology/figures.h"

namespace {

// The placement's links within the range (CORE setups: by wlan), and their figures, as a row.
StaticRow measure(const StaticPlacement& placement, double range, std::vector<Link>* links, const SourceSampling& sampling) {
  const int metres = wholeMetres(range);
  std::vector<Link> linked = placement.byWlan ? wlanLinks(placement) : linksInRange(placement.positions, metres);
  const int nodeCount = static_cast<int>(placement.positions.size());
  StaticRow row{placement.byWlan ? "" : std::to_string(metres), {}, linked.size()};
  // The placement is the one sample: key 0.
  const std::vector<int> sources =
      sampling.samples(nodeCount) ? sampleSources(nodeCount, sampling.sources, sampling.seed, 0) : std::vector<int>{};
  FigureCalculator calculator;
  calculator.compute(nodeCount, linked, row.figures, sampling.samples(nodeCount) ? &sources : nullptr);
  if (links) *links = std::move(linked);
  return row;
}

// Reads, links, measures and writes one scenario.
Outcome measurePlacement(RunContext& context, const KindInfo& kind, const StaticSettings& settings,
                         const filenames::ScenarioFiles& files) {
  std::optional<StaticPlacement> placement = kind.place(context, files, settings.reading);
  if (!placement) return Outcome::Failed;
  for (const std::string& note : placement->notes) context.runLog << note;
  if (placement->positions.empty() && placement->absent == 0) {
    logFailure(context, "No nodes found in " + files.name + "\n");
    return Outcome::Failed;
  }
  if (placement->positions.empty()) {
    const int later = placement->absent;
    const std::string note = files.name + ": nobody is present at t = 0 (" + std::to_string(later) +
                             (later == 1 ? " node comes" : " nodes come") + " later): the placement has no node\n";
    context.runLog << note;
    context.console << note;
  }
  std::vector<Link> links;
  const double range = settings.ranges.forScenario(placement->range);
  context.runLog << placement->beforeStatistics;
  const StaticRow first = measure(*placement, range, &links, settings.sampling);
  std::vector<StaticRow> further;
  for (size_t k = 1; !placement->byWlan && k < settings.ranges.metres.size(); ++k) {
    further.push_back(measure(*placement, settings.ranges.metres[k], nullptr, settings.sampling));
  }
  if (!writeStaticFiles(context, files, settings.dotWanted, first.range, further, first.figures, placement->positions, links,
                        settings.sampling.given())) {
    return Outcome::Failed;
  }
  context.runLog << "Statistics were successfully created for: " << files.name << "\n";
  if (settings.style.removesStale) {
    StaleFiles stale;
    stale.staticSnapshot = !settings.dotWanted;
    stale.temporaries = true;
    const int removed = removeStaleFiles(context.files, files.statistics(""), stale);
    if (removed > 0) context.runLog << "Removed " << removed << " stale files of an earlier run\n";
  }
  return Outcome::Completed;
}

}  // namespace

Outcome analysePlacement(RunContext& context, const Scenario& scenario, const StaticSettings& settings) {
  if (!prepareScenario(context, scenario)) return Outcome::Failed;
  const Outcome outcome = measurePlacement(context, kindInfo(*scenario.kind), settings, scenario.files);
  ++(outcome == Outcome::Completed ? context.tally.placements : context.tally.failed);
  return outcome;
}
