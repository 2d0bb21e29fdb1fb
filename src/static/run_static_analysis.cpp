// The static analysis driver and the per-kind placement analyses.
#include "static/run_static_analysis.h"

#include <optional>

#include "conversion/output_folder.h"
#include "core/file_names.h"
#include "core/scenario_kind.h"
#include "core/run_log.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "static/placement_readers.h"
#include "static/static_files.h"
#include "static/static_links.h"
#include "topology/figures.h"

namespace {

// Reads the placement of the scenario at folderPrefix + context.scenarioPath; empty (logged)
// when the file cannot be opened.
std::optional<StaticPlacement> readPlacement(RunContext& context, const std::string& folderPrefix) {
  std::ifstream in = platform::openForReading(folderPrefix + context.scenarioPath);
  platform::clearConsole();
  if (!in.is_open()) {
    logFailure(context, context.scenarioKind == "NS2" ? "Unable to open file: " + context.scenarioPath + "\n"
                                                      : std::string("Unable to open file"));
    return std::nullopt;
  }
  if (context.scenarioKind == "NS2") {
    context.runLog << context.scenarioPath << "\nBeginning to read file...\n";
    return readNs2Placement(in);
  }
  return context.scenarioKind == "OPNET" ? readOpnetPlacement(in) : readCorePlacement(in);
}

// Reads, links, measures and writes one scenario.
Outcome analysePlacement(RunContext& context, const std::string& folderPrefix) {
  std::optional<StaticPlacement> placement = readPlacement(context, folderPrefix);
  if (!placement) return Outcome::Failed;
  for (const std::string& note : placement->notes) context.runLog << note;
  context.nodeCount = static_cast<int>(placement->positions.size());
  if (context.nodeCount == 0) {
    logFailure(context, "No nodes found in " + context.scenarioPath + "\n");
    return Outcome::Failed;
  }
  const std::vector<Link> links = context.scenarioKind == "CORE"
                                      ? wlanLinks(*placement)
                                      : linksInRange(placement->positions, context.staticRange);
  if (context.scenarioKind == "NS2") context.runLog << "Creating statistics...\n";
  const TopologyFigures figures = computeFigures(context.nodeCount, links);
  const std::string folder = folderPrefix + context.outputPath.substr(0, context.outputPath.find("graphViz"));
  if (!writeStaticFiles(context, folder, figures, placement->positions, links)) return Outcome::Failed;
  context.runLog << "Statistics were successfully created for: " << context.scenarioPath << "\n";
  return Outcome::Completed;
}

// Output folder and output path of the scenario context.scenarioPath, whose name without
// extension is base, then the analysis.
Outcome analyseScenario(RunContext& context, const std::string& folderPrefix, const std::string& base,
                        bool dotWanted) {
  const std::string name = context.scenarioPath;
  context.outputPrefixLength = static_cast<int>(base.size());
  context.outputFolder.clear();
  makeOutputFolder(context, folderPrefix);
  context.outputPath = base + filenames::kOutputFolderSuffix + "/";
  context.staticDotWanted = dotWanted;
  if (dotWanted) context.outputPath += filenames::kStaticSnapshot;
  context.scenarioPath = name;
  if (context.scenarioKind.empty()) {
    logFailure(context, "Unrecognizable file type\n");
    return Outcome::Failed;
  }
  return analysePlacement(context, folderPrefix);
}

Outcome analyseFolder(RunContext& context, bool dotWanted) {
  std::string folder = context.scenarioPath;
  const std::string wildcard = "*" + context.extension;
  const auto names = context.scenarioKind.empty() ? std::nullopt : platform::listDirectory(folder, wildcard);
  platform::clearConsole();
  if (!names || names->empty()) {
    context.runLog << folder << "/" << wildcard;
    logFailure(context, "\n\nThe file path is not valid\n\n");
    platform::clearConsole();
    return Outcome::Failed;
  }
  context.runLog << "\nFile path " << folder << " has been located.\n\n";
  folder += "/";
  Outcome outcome = Outcome::Completed;
  for (const std::string& name : *names) {
    if (!canOpenScenario(context, folder, name)) {
      outcome = Outcome::Failed;
      continue;
    }
    if (name.find(filenames::kTraceSuffix) != std::string::npos) continue;  // a position trace
    context.scenarioPath = name;
    const std::string base = *filenames::withoutExtension(name, context.extension);
    outcome = worstOf(outcome, analyseScenario(context, folder, base, dotWanted));
  }
  return outcome;
}

}  // namespace

Outcome runStaticAnalysis(RunContext& context, int rangeMetres, bool dotWanted, bool singleFile) {
  openRunLog(context);
  context.outputFolder.clear();
  context.nodeCount = 0;
  context.staticDotWanted = false;
  platform::clearConsole();
  context.scenarioKind = scenarioKindOf(context.extension);
  context.staticRange = rangeMetres;
  if (!singleFile) return analyseFolder(context, dotWanted);
  const std::optional<std::string> base = filenames::withoutExtension(context.scenarioPath, context.extension);
  if (!base) {
    logFailure(context, "The file " + context.scenarioPath + " does not end with " + context.extension + "\n\n");
    return Outcome::Failed;
  }
  return analyseScenario(context, "", *base, dotWanted);
}
