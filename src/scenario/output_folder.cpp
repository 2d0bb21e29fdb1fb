// Creating a scenario's output folder.
#include "scenario/output_folder.h"

#include "core/messages.h"
#include "core/run_log.h"
#include "platform/filesystem.h"

// These steps frame the work on one scenario: its output folder is made, its kind is checked, and
// the folder is taken away again if it stayed empty. prepareScenario builds on makeOutputFolder
// and is where a refused scenario is counted as failed. canOpenScenario stands apart and just
// tests that a file opens.
bool makeOutputFolder(RunContext& context, const filenames::ScenarioFiles& files) {
  const std::string folder = files.outputFolder();
  switch (context.files.makeDirectory(folder)) {
    case platform::FolderCreation::ParentMissing:
      context.console << "\nError: path for folder creation not found.\n";
      logFileFailure(context, messages::unableToCreateFolder(folder));
      return false;
    case platform::FolderCreation::Failed:
      logFileFailure(context, messages::unableToCreateFolder(folder));
      return false;
    case platform::FolderCreation::AlreadyExists:
      context.console << "\n" << folder << " already exists.\nOutput file will be created within the folder.\n";
      return true;
    case platform::FolderCreation::Created:
      return true;
  }
  return false;
}

bool prepareScenario(RunContext& context, const Scenario& scenario) {
  const bool ready = makeOutputFolder(context, scenario.files);
  // Logged only when the folder is ready, so a scenario that stops here gets one reason, not two.
  if (ready && !scenario.kind) logFailure(context, messages::kUnrecognizableFileType);
  if (ready && scenario.kind) return true;
  ++context.tally.failed;
  return false;
}

bool canOpenScenario(RunContext& context, const std::string& folder, const std::string& name) {
  // The stream is a temporary and is closed again at the end of this condition.
  if (context.files.openForReading(folder + name)) return true;
  logFileFailure(context, messages::couldNotOpen(name));
  return false;
}

void removeEmptyOutputFolder(RunContext& context, const filenames::ScenarioFiles& files) {
  const std::optional<std::vector<std::string>> held = context.files.listDirectory(files.outputFolder(), "*");
  const std::optional<std::vector<std::string>> folders = context.files.listFolders(files.outputFolder());
  // Both listings must succeed and be empty. A failed listing proves nothing about the contents,
  // and removeTree would take them along, so the folder then stays.
  if (held && held->empty() && folders && folders->empty()) context.files.removeTree(files.outputFolder());
}
