// Creating a scenario's output folder.
#include "conversion/output_folder.h"

#include "core/messages.h"
#include "core/run_log.h"
#include "platform/filesystem.h"

// Prepares the ground for converting a scenario: it creates the output folder, checks that the
// scenario has a known kind and can be opened, and lists the names to convert. Failures are logged
// here, except a failed listing, which is handed back to the caller. A folder that already exists
// counts as success.
bool makeOutputFolder(RunContext& context, const filenames::ScenarioFiles& files) {
  const std::string folder = files.outputFolder();
  switch (context.files.makeDirectory(folder)) {
    case platform::FolderCreation::ParentMissing:
      context.console << "\nError: path for folder creation not found.\n";
      logFailure(context, messages::unableToCreateFolder(folder));
      return false;
    case platform::FolderCreation::Failed:
      logFailure(context, messages::unableToCreateFolder(folder));
      return false;
    case platform::FolderCreation::AlreadyExists:
      context.console << "\n" << folder << " already exists.\nOutput file will be created within the folder.\n";
      return true;
    case platform::FolderCreation::Created:
      return true;
  }
  return false;
}

bool prepareScenario(RunContext& context, const filenames::ScenarioFiles& files, const std::string& kind) {
  const bool ready = makeOutputFolder(context, files);
  // The folder comes first, so an empty kind fails only after the folder was made. Either failure
  // adds one to the tally.
  if (ready && kind.empty()) logFailure(context, messages::kUnrecognizableFileType);
  if (ready && !kind.empty()) return true;
  ++context.tally.failed;
  return false;
}

bool canOpenScenario(RunContext& context, const std::string& folder, const std::string& name) {
  // The stream is closed again at once; only whether it opened matters.
  if (context.files.openForReading(folder + name)) return true;
  logFailure(context, messages::couldNotOpen(name));
  return false;
}

std::optional<std::vector<std::string>> scenarioNames(RunContext& context, const std::string& folder,
                                                      const std::string& wildcard, const std::string& only) {
  std::optional<std::vector<std::string>> names = context.files.listDirectory(folder, wildcard);
  // An empty optional means the listing failed; an empty list means that no name equals only.
  if (!names || only.empty()) return names;
  std::vector<std::string> chosen;
  for (const std::string& name : *names) {
    if (name == only) chosen.push_back(name);
  }
  return chosen;
}
