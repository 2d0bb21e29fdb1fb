// The scenarios a run takes: one scenario file, or the scenario files of a folder, each with its
// kind and its files as values. Every operation, the sweep's plan and the summaries list through
// here, so a plan cannot drift from a run.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/run_style.h"
#include "platform/filesystem.h"
#include "scenario/scenario_kind.h"

struct Scenario {
  std::optional<ScenarioKind> kind;  // empty: an extension the tool does not read
  filenames::ScenarioFiles files;
};

// What files list as scenarios.
enum class Listing {
  Runs,       // the scenario files of the extension (an ".xml" scan reads each file's root element)
  Summaries,  // the same, but CORE scenarios by their ".scen" trajectories and CORE XML scenarios
  Names,      // the scenario files of the extension, kinds by extension alone (no file is read)
};

struct ScenarioSelection {
  std::string path;          // a scenario file, or a folder of them
  bool folder = false;
  std::string extension;     // a file must end with it; a folder is scanned for it
  char separator = '/';      // how paths inside a folder are spelt (the conversion writes "\\")
  RunStyle style;            // a flag run's spells every path composed for a scenario with "/"
  bool skipTraces = false;   // leave out position traces ("_out.txt" in the name)
  Listing listing = Listing::Runs;
  std::string only;          // a folder's one scenario to take (a sweep job's); empty: every one
  std::string outputRoot;    // where the scenarios' output folders lie; empty: beside them
};

enum class ListStatus {
  Listed,
  WrongExtension,  // a scenario file that does not end with the extension
  UnknownKind,     // a folder scanned for an extension the tool does not read
  NotListable,     // a folder that cannot be listed
};

struct ScenarioList {
  ListStatus status = ListStatus::Listed;
  std::string folder;  // a folder's path prefix (with its separator); "" for a scenario file
  std::vector<Scenario> scenarios;  // sorted by name; may be empty
};

ScenarioList listScenarios(platform::FileSystem& files, const ScenarioSelection& selection);
