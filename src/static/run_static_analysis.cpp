// The static analysis driver and the per-kind placement analyses.
#include "static/run_static_analysis.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "scenario/core_xml_reader.h"
#include "conversion/output_folder.h"
#include "core/messages.h"
#include "core/file_names.h"
#include "core/scenario_kind.h"
#include "core/run_log.h"
#include "core/scenario_jobs.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "scenario/placement_readers.h"
#include "static/static_files.h"
#include "static/static_links.h"
#include "topology/figures.h"

namespace {

// Reads the placement of the scenario; empty (logged) when the file cannot be opened or read. An
// ".xml" file is a CORE scenario or an OPNET export by its root element.
std::optional<StaticPlacement> readPlacement(RunContext& context, const std::string& kind,
                                             const filenames::ScenarioFiles& files) {
  const std::unique_ptr<std::istream> in = context.files.openForReading(files.input());
  platform::clearConsole();
  if (!in) {
    logFailure(context, kind == "NS2" ? "Unable to open file: " + files.name + "\n" : std::string("Unable to open file"));
    return std::nullopt;
  }
  if (kind == "NS2") {
    context.runLog << files.name << "\nBeginning to read file...\n";
    return readNs2Placement(*in);
  }
  if (kind == "CORE") return readCorePlacement(*in);
  std::ostringstream text;
  text << in->rdbuf();
  if (!isCoreXml(text.str())) {
    std::istringstream opnet(text.str());
    return readOpnetPlacement(opnet);
  }
  std::string problem;
  std::optional<StaticPlacement> placement = readCoreXmlPlacement(text.str(), problem);
  if (!placement) logFailure(context, "Not a CORE scenario that can be read: " + files.input() + " (" + problem + ")\n");
  return placement;
}

// The range nodes are linked within: the run's, unless a flag run left it out and a CORE XML
// scenario gives its own.
int linkRange(const StaticSettings& settings, const StaticPlacement& placement) {
  if (settings.rangeGiven || !placement.range) return settings.rangeMetres;
  return static_cast<int>(std::min(*placement.range, 2147483647.0));
}

// Reads, links, measures and writes one scenario.
Outcome analysePlacement(RunContext& context, const std::string& kind, const StaticSettings& settings,
                         const filenames::ScenarioFiles& files) {
  std::optional<StaticPlacement> placement = readPlacement(context, kind, files);
  if (!placement) return Outcome::Failed;
  for (const std::string& note : placement->notes) context.runLog << note;
  const int nodeCount = static_cast<int>(placement->positions.size());
  if (nodeCount == 0) {
    logFailure(context, "No nodes found in " + files.name + "\n");
    return Outcome::Failed;
  }
  const int rangeMetres = linkRange(settings, *placement);
  const std::vector<Link> links =
      kind == "CORE" ? wlanLinks(*placement) : linksInRange(placement->positions, rangeMetres);
  if (kind == "NS2") context.runLog << "Creating statistics...\n";
  const TopologyFigures figures = computeReferenceFigures(nodeCount, links, context.threads);
  const std::string range = kind == "CORE" ? "" : std::to_string(rangeMetres);
  std::vector<StaticRow> otherRanges;
  for (size_t k = 0; kind != "CORE" && k < settings.otherRanges.size(); ++k) {
    const std::vector<Link> linked = linksInRange(placement->positions, settings.otherRanges[k]);
    otherRanges.push_back({std::to_string(settings.otherRanges[k]), computeReferenceFigures(nodeCount, linked, context.threads), linked.size()});
  }
  if (!writeStaticFiles(context, files, settings.dotWanted, range, otherRanges, figures, placement->positions, links)) {
    return Outcome::Failed;
  }
  context.runLog << "Statistics were successfully created for: " << files.name << "\n";
  return Outcome::Completed;
}

Outcome analyseScenario(RunContext& context, const std::string& kind, const StaticSettings& settings,
                        const filenames::ScenarioFiles& files) {
  if (!prepareScenario(context, files, kind)) return Outcome::Failed;
  const Outcome outcome = analysePlacement(context, kind, settings, files);
  ++(outcome == Outcome::Completed ? context.tally.placements : context.tally.failed);
  return outcome;
}

Outcome analyseFolder(RunContext& context, const std::string& kind, const StaticSettings& settings) {
  const std::string wildcard = "*" + settings.extension;
  const auto names = kind.empty() ? std::nullopt : scenarioNames(context, settings.path, wildcard, settings.only);
  platform::clearConsole();
  if (!names || names->empty()) {
    context.runLog << settings.path << "/" << wildcard;
    logFailure(context, messages::kPathNotValid);
    platform::clearConsole();
    return Outcome::Failed;
  }
  context.runLog << messages::folderLocated(settings.path);
  const std::string folder = filenames::folderPrefix(settings.path, '/');
  return runScenarioJobs(context, *names, [&](RunContext& job, size_t index) {
    const std::string& name = (*names)[index];
    if (!canOpenScenario(job, folder, name)) {
      ++job.tally.failed;
      return Outcome::Failed;
    }
    if (name.find(filenames::kTraceSuffix) != std::string::npos) return Outcome::Completed;  // a position trace
    const filenames::ScenarioFiles files = *filenames::scenarioFiles(folder, name, settings.extension);
    return analyseScenario(job, kind, settings, files);
  });
}

}  // namespace

Outcome runStaticAnalysis(RunContext& context, const StaticSettings& settings) {
  openRunLog(context);
  platform::clearConsole();
  const std::string kind = scenarioKindOf(settings.extension);
  if (!settings.singleFile) return analyseFolder(context, kind, settings);
  const std::optional<filenames::ScenarioFiles> files = filenames::scenarioFiles("", settings.path, settings.extension);
  if (!files) {
    logFailure(context, messages::doesNotEndWith(settings.path, settings.extension));
    return Outcome::Failed;
  }
  return analyseScenario(context, kind, settings, *files);
}
