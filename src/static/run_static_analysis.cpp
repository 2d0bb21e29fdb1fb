// The static analysis of one scenario and the placement of each kind.
#include "static/run_static_analysis.h"

#include <algorithm>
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
#include "topology/radio.h"

namespace {

// The placement's links within the range (CORE setups: by wlan; beyond the disk: by the radio),
// and their figures, as a row.
StaticRow measure(const StaticPlacement& placement, const RangeRun& range, std::vector<Link>* links, const SourceSampling& sampling,
                  const RadioModel* radio) {
  const double metres = range.reach;
  // Heights are passed on just for a 3-D radio; otherwise the pointer stays null.
  const std::vector<double>* heights = radio && radio->threeD ? &placement.heights : nullptr;
  // The wlan case comes first and takes no range, so a CORE setup is linked by membership alone.
  std::vector<Link> linked = placement.byWlan ? wlanLinks(placement)
                             : radio         ? radioLinks(*radio, placement.positions, heights, nullptr, metres, 0)
                                             : linksInRange(placement.positions, metres);
  const int nodeCount = static_cast<int>(placement.positions.size());
  // The links are counted here, while linked still holds them: the move at the end empties it. A
  // wlan row has a blank range, as none shaped its links.
  StaticRow row{placement.byWlan ? "" : range.text, {}, linked.size()};
  // The placement is the one sample: key 0.
  const std::vector<int> sources =
      sampling.samples(nodeCount) ? sampleSources(nodeCount, sampling.sources, sampling.seed, 0) : std::vector<int>{};
  FigureCalculator calculator;
  // The sources are handed over just when sampling applies to this number of nodes; null stands
  // for no sampling.
  calculator.compute(nodeCount, linked, row.figures, sampling.samples(nodeCount) ? &sources : nullptr);
  if (links) *links = std::move(linked);
  return row;
}

// The placement under the run's radio: checked against it, the stations added and the nodes not
// equipped left out (counted absent); the radio over what remains. Why it does not fit; empty
// when it does.
std::optional<std::string> applyRadio(StaticPlacement& placement, const RadioSettings& radio, RadioModel& model) {
  if (placement.byWlan) return std::string("radio options link nodes by range, not a CORE setup's wlans");
  if (radio.threeD && !placement.hasHeights) {
    return std::string("--3d: the input gives no heights (a 3-D BonnMotion file, z in SUMO FCD or a CSV z column, Z_ in an ns-2 script have them)");
  }
  // The number of nodes from the input, taken before the stations are added behind them.
  const size_t moving = placement.positions.size();
  // An input without types leaves the list short; padding it with empty names, and the heights
  // with 0, lets one index serve all the lists.
  placement.types.resize(moving);
  if (const std::optional<std::string> problem = typeProblem(placement.types, radio)) return problem;
  placement.heights.resize(moving);
  std::variant<RunRadio, std::string> built = runRadioOf(radio, placement.ids, placement.types, moving);
  // The variant holds either the radio or the text of why it cannot be built.
  if (const std::string* clash = std::get_if<std::string>(&built)) return *clash;
  RunRadio& run = std::get<RunRadio>(built);
  placement.ids = std::move(run.ids);
  placement.types = std::move(run.types);
  // Stations go behind the input's nodes in positions and heights, matching the ids and types just
  // taken from the run. The loop below relies on index k meaning the same node in each list.
  for (const Station& station : radio.stations) {
    placement.positions.push_back(station.at);
    placement.heights.push_back(station.z);
  }
  model = std::move(run.model);
  const std::vector<char>& equipped = run.equipped;
  // An empty list means that no node is left out, so placement and model stand as they are.
  if (equipped.empty()) return std::nullopt;
  // Copied whole and then emptied of its per-node lists, so that the remaining fields, such as the
  // range and the notes, carry over.
  StaticPlacement kept = placement;
  kept.positions.clear(), kept.ids.clear(), kept.types.clear(), kept.heights.clear();
  RadioModel keptModel = model;
  keptModel.nodes.clear();
  // The indexes close up: with equipped 1, 0, 1 the third node becomes index 1 and absent rises by
  // one. The model's nodes are filtered in the same step, because radioLinks takes them together
  // with the positions.
  for (size_t node = 0; node < equipped.size(); ++node) {
    if (!equipped[node]) {
      ++kept.absent;
      continue;
    }
    kept.positions.push_back(placement.positions[node]);
    kept.ids.push_back(placement.ids[node]);
    kept.types.push_back(placement.types[node]);
    kept.heights.push_back(placement.heights[node]);
    keptModel.nodes.push_back(model.nodes[node]);
  }
  placement = std::move(kept);
  model = std::move(keptModel);
  return std::nullopt;
}

// Reads, links, measures and writes one scenario.
Outcome measurePlacement(RunContext& context, const KindInfo& kind, const StaticSettings& settings,
                         const filenames::ScenarioFiles& files) {
  // A copy, as the settings are constant while the spill's files and budget belong to this run.
  ReadingOptions reading = settings.reading;
  reading.spill = {&context.files, context.spillBudget};
  std::optional<StaticPlacement> placement = kind.place(context, files, reading);
  if (!placement) return Outcome::Failed;
  for (const std::string& note : placement->notes) context.runLog << note;
  // Nodes that are merely absent do not make the input a failure; that case gets a notice further
  // down and its files are still written.
  if (placement->positions.empty() && placement->absent == 0) {
    logFailure(context, "No nodes found in " + files.name + "\n");
    return Outcome::Failed;
  }
  RadioModel model;
  if (settings.radio.given()) {
    // Done before anything is measured, since it can add and drop nodes and so change every
    // figure.
    if (const std::optional<std::string> problem = applyRadio(*placement, settings.radio, model)) {
      logFailure(context, platform::toNativePath(files.input()) + ": " + *problem + "\n");
      removeEmptyOutputFolder(context, files);  // nothing is written for a refused radio
      return Outcome::Failed;
    }
    context.runLog << radioLogLine(settings.radio);
  }
  // A radio that amounts to a plain disk is measured as if none were given, by range alone.
  const RadioModel* radio = settings.radio.given() && !model.isDisk() ? &model : nullptr;
  if (placement->positions.empty()) {
    const int later = placement->absent;
    logNotice(context, files.name + ": nobody is present at t = 0 (" + std::to_string(later) +
                           (later == 1 ? " node comes" : " nodes come") + " later): the placement has no node\n");
  }
  std::vector<Link> links;
  const double range = settings.ranges.forScenario(placement->range);
  context.runLog << placement->beforeStatistics;
  const bool decimals = settings.style.namesInputFaults;  // a flag run's ranges as given
  // The first row also yields the links that go into the result; the further rows pass null and
  // give figures only.
  const StaticRow first = measure(*placement, rangeRunOf(range, 0, decimals), &links, settings.sampling, radio);
  std::vector<StaticRow> further;
  // Starts at 1 because the first range has its row already. Ranges 100, 150 and 200 make two
  // further rows; a wlan placement has none, as a range would not change its links.
  for (size_t k = 1; !placement->byWlan && k < settings.ranges.metres.size(); ++k) {
    further.push_back(measure(*placement, rangeRunOf(settings.ranges.metres[k], k, decimals), nullptr, settings.sampling, radio));
  }
  const StaticResult result{first, further, placement->positions, links, settings.dotWanted, settings.sampling.given(),
                            settings.radio.given() ? &settings.radio : nullptr};
  // A failed write returns before the success line and the clearing below, so stale files of an
  // earlier run are not removed then.
  if (!writeStaticFiles(context, files, result)) {
    return Outcome::Failed;
  }
  context.runLog << "Statistics were successfully created for: " << files.name << "\n";
  if (settings.style.removesStale) {
    StaleFiles stale;
    // A wanted snapshot has just been written by this run and must not be taken for a stale one.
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
  // The conditional picks the counter itself, not its value, so the increment lands in the tally.
  ++(outcome == Outcome::Completed ? context.tally.placements : context.tally.failed);
  return outcome;
}
