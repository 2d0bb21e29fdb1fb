// Listing the scenarios of a run.
#include "scenario/scenario_list.h"

namespace {

// Lists exactly one scenario or reports WrongExtension. Output root and separator are left to
// listScenarios, which sets them for both ways of listing.
ScenarioList listFile(platform::FileSystem& files, const ScenarioSelection& selection) {
  ScenarioList list;
  const std::optional<filenames::ScenarioFiles> scenario = filenames::scenarioFiles("", selection.path, selection.extension);
  if (!scenario) {
    list.status = ListStatus::WrongExtension;
    return list;
  }
  // An extension without a kind is no failure here: the file is listed with an empty kind and is
  // not opened. Listing::Names does not open it either.
  const std::optional<ScenarioKind> byExtension = kindOfExtension(selection.extension);
  const bool readsRoot = byExtension && selection.listing != Listing::Names;
  list.scenarios.push_back({readsRoot ? kindOf(files, selection.path) : byExtension, *scenario});
  return list;
}

// The suffix counts anywhere in the name, not just at its end.
bool isTrace(const std::string& name) { return name.find(filenames::kTraceSuffix) != std::string::npos; }

// A summary lists CORE scenarios by their trajectories and the ".xml" files that are CORE XML.
std::vector<Scenario> coreSummaryEntries(platform::FileSystem& files, const std::string& folder,
                                         const std::vector<std::string>& names) {
  std::vector<Scenario> entries;
  for (const std::string& name : names) {
    const std::string extension = filenames::extensionOf(name);
    // A trajectory is taken by its name alone, while any other file must prove to be CORE XML. A
    // "setup.imn" beside "setup.scen" is therefore passed over, and the pair gives one entry.
    if (extension == filenames::kCoreTrajectoryExtension) {
      // The extension was cut from this same name, so the name ends with it and the result can be
      // dereferenced.
      entries.push_back({ScenarioKind::Core, *filenames::scenarioFiles(folder, name, extension)});
    } else if (kindOf(files, folder + name) == ScenarioKind::CoreXml) {
      entries.push_back({ScenarioKind::CoreXml, *filenames::scenarioFiles(folder, name, extension)});
    }
  }
  return entries;
}

ScenarioList listFolder(platform::FileSystem& files, const ScenarioSelection& selection) {
  ScenarioList list;
  const std::optional<ScenarioKind> kind = kindOfExtension(selection.extension);
  if (!kind) {
    list.status = ListStatus::UnknownKind;
    return list;
  }
  const bool coreSummary = selection.listing == Listing::Summaries && kind == ScenarioKind::Core;
  // A CORE summary wants files of two extensions, so the folder is listed whole and
  // coreSummaryEntries does the choosing.
  const auto names = files.listDirectory(selection.path, coreSummary ? "*" : "*" + selection.extension);
  if (!names) {
    list.status = ListStatus::NotListable;
    return list;
  }
  list.folder = filenames::folderPrefix(selection.path, selection.separator);
  if (coreSummary) {
    list.scenarios = coreSummaryEntries(files, list.folder, *names);
    return list;
  }
  for (const std::string& name : *names) {
    if (!selection.only.empty() && name != selection.only) continue;
    if (selection.skipTraces && isTrace(name)) continue;
    // A shared extension: ".xml" (OPNET, CORE 7, SUMO FCD) and ".txt" (ns-2, The ONE).
    const bool readsRoot = sharesExtension(selection.extension) && selection.listing == Listing::Runs;
    // When the root element tells nothing, the kind of the extension stands, so the file stays in
    // the list.
    const ScenarioKind found = readsRoot ? kindOf(files, list.folder + name).value_or(*kind) : *kind;
    list.scenarios.push_back({found, *filenames::scenarioFiles(list.folder, name, selection.extension)});
  }
  return list;
}

}  // namespace

ScenarioList listScenarios(platform::FileSystem& files, const ScenarioSelection& selection) {
  ScenarioList list = selection.folder ? listFolder(files, selection) : listFile(files, selection);
  for (Scenario& scenario : list.scenarios) {
    // Set in one place, so that a single file and a folder's files get the same output paths.
    scenario.files.outputRoot = selection.outputRoot;
    if (selection.style.slashes) scenario.files.outputSeparator = '/';
  }
  return list;
}
