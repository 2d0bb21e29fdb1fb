// Creating a scenario's output folder.
#include "conversion/output_folder.h"

#include <iostream>

#include "core/file_names.h"
#include "core/run_log.h"
#include "platform/filesystem.h"

void makeOutputFolder(RunContext& context, const std::string& prefix) {
  context.scenarioPath.resize(static_cast<size_t>(context.outputPrefixLength));
  const std::string folder = filenames::outputFolder(context.scenarioPath);
  context.outputFolder += folder;
  switch (platform::makeDirectory(prefix + folder)) {
    case platform::FolderCreation::ParentMissing:
      std::cout << "\nError: path for folder creation not found.\n";
      context.outputFolder.clear();
      break;
    case platform::FolderCreation::AlreadyExists:
      std::cout << "\n" << prefix + folder << " already exists.\nOutput file will be created within the folder.\n";
      break;
    case platform::FolderCreation::Created:
    case platform::FolderCreation::Failed:
      break;
  }
}

bool canOpenScenario(RunContext& context, const std::string& folder, const std::string& name) {
  if (platform::openForReading(folder + name).is_open()) return true;
  logFailure(context, "\n\nCould not open file " + name + "\n\n");
  return false;
}
