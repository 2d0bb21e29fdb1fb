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
#include "scenario/reported_input.h"
#include "static/static_files.h"
#include "static/static_links.h"
#include "topology/figures.h"

namespace {

// A reported input's nodes present at time 0, where they are then.
std::optional<StaticPlacement> readReportedPlacement(RunContext& context, ScenarioKind kind, const filenames::ScenarioFiles& files,
                                                     const ReadingOptions& options) {
  std::string message;
  const std::optional<TrackScenario> scenario = readReportedInput(context.files, files.input(), kind, options, message);
  if (!scenario) {
    logFailure(context, message + "\n");
    return std::nullopt;
  }
  logReading(context, files.name, *scenario);
  StaticPlacement placement;
  for (const NodeTrack& track : scenario->nodes) {
    if (const std::optional<Position> at = trackAt(track, 0)) {
      placement.positions.push_back(*at);
    } else {
      ++placement.absent;
    }
  }
  return placement;
}

// Reads the placement of the scenario; empty (logged) when the file cannot be opened or read.
std::optional<StaticPlacement> readPlacement(RunContext& context, ScenarioKind kind, const filenames::ScenarioFiles& files,
                                             const ReadingOptions& options) {
  if (isReportedKind(kind)) return readReportedPlacement(context, kind, files, options);
  const std::unique_ptr<std::istream> in = context.files.openForReading(files.input());
  context.clearConsole();
  if (!in) {
    logFailure(context, kind == ScenarioKind::Ns2 ? "Unable to open file: " + files.name + "\n" : std::string("Unable to open file"));
    return std::nullopt;
  }
  switch (kind) {
    case ScenarioKind::Ns2:
      context.runLog << files.name << "\nBeginning to read file...\n";
      return readNs2Placement(*in);
    case ScenarioKind::Core:
      return readCorePlacement(*in);
    case ScenarioKind::Opnet:
      return readOpnetPlacement(*in);
    default:
      break;
  }
  std::ostringstream text;
  text << in->rdbuf();
  std::string problem;
  std::optional<StaticPlacement> placement = readCoreXmlPlacement(text.str(), problem);
  if (!placement) logFailure(context, "Not a CORE scenario that can be read: " + files.input() + " (" + problem + ")\n");
  return placement;
}

// The placement's links within the range (CORE setups: by wlan), and their figures, as a row.
StaticRow measure(RunContext& context, ScenarioKind kind, const StaticPlacement& placement, double range,
                  std::vector<Link>* links, const SourceSampling& sampling) {
  const int metres = wholeMetres(range);
  std::vector<Link> linked = kind == ScenarioKind::Core ? wlanLinks(placement) : linksInRange(placement.positions, metres);
  const int nodeCount = static_cast<int>(placement.positions.size());
  StaticRow row{kind == ScenarioKind::Core ? "" : std::to_string(metres), {}, linked.size()};
  if (sampling.samples(nodeCount)) {
    // The placement is the one sample: key 0.
    const std::vector<int> sources = sampleSources(nodeCount, sampling.sources, sampling.seed, 0);
    FigureCalculator calculator;
    calculator.compute(nodeCount, linked, row.figures, &sources);
  } else {
    row.figures = computeReferenceFigures(nodeCount, linked, context.threads);
  }
  if (links) *links = std::move(linked);
  return row;
}

// Reads, links, measures and writes one scenario.
Outcome measurePlacement(RunContext& context, ScenarioKind kind, const StaticSettings& settings,
                         const filenames::ScenarioFiles& files) {
  std::optional<StaticPlacement> placement = readPlacement(context, kind, files, settings.reading);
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
  if (kind == ScenarioKind::Ns2) context.runLog << "Creating statistics...\n";
  const StaticRow first = measure(context, kind, *placement, range, &links, settings.sampling);
  std::vector<StaticRow> further;
  for (size_t k = 1; kind != ScenarioKind::Core && k < settings.ranges.metres.size(); ++k) {
    further.push_back(measure(context, kind, *placement, settings.ranges.metres[k], nullptr, settings.sampling));
  }
  if (!writeStaticFiles(context, files, settings.dotWanted, first.range, further, first.figures, placement->positions, links,
                        settings.sampling.given())) {
    return Outcome::Failed;
  }
  context.runLog << "Statistics were successfully created for: " << files.name << "\n";
  if (settings.removesStale) {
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
  const Outcome outcome = measurePlacement(context, *scenario.kind, settings, scenario.files);
  ++(outcome == Outcome::Completed ? context.tally.placements : context.tally.failed);
  return outcome;
}
