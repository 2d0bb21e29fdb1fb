// Every fixed file name of the tool and every path composed from one, in one place.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace filenames {

inline constexpr const char* kOutputFolderSuffix = " output";

inline constexpr const char* kRunTime = "run_time.txt";
inline constexpr const char* kAverageNeighbours = "average_neighbours.txt";
inline constexpr const char* kMostNeighbours = "most_neighbours.txt";
inline constexpr const char* kAveragePathLength = "average_path_length.txt";
inline constexpr const char* kDiameter = "diameter.txt";
inline constexpr const char* kComponents = "components.txt";
inline constexpr const char* kNodeCentrality = "node_centrality.txt";
inline constexpr const char* kLinks = "links.txt";
inline constexpr const char* kCoverage = "coverage.txt";
inline constexpr const char* kNeighbourhoodInstability = "neighbourhood_instability.txt";
inline constexpr const char* kAverageInstability = "average_instability.txt";
inline constexpr const char* kClusteringCoefficient = "clustering_coefficient.txt";
inline constexpr const char* kAverageClustering = "average_clustering.txt";
inline constexpr const char* kSurfaceGraph = "surface_graph.txt";
inline constexpr const char* kPredictability = "predictability.txt";
inline constexpr const char* kStaticSnapshot = "graphViz_static.dot";
inline constexpr const char* kSamplesCsv = "samples.csv";
inline constexpr const char* kNodesCsv = "nodes.csv";
inline constexpr const char* kCoverageCsv = "coverage.csv";
inline constexpr const char* kLinksCsv = "links.csv";
inline constexpr const char* kIntercontactsCsv = "intercontacts.csv";
inline constexpr const char* kJourneysCsv = "journeys.csv";  // with --journeys
inline constexpr const char* kJourneyDelaysCsv = "journey_delays.csv";  // with --journeys
// With --contacts: The ONE's events, ION's and HDTN's contact plans, each sample's links, and the
// nodes' ids.
inline constexpr const char* kContactsOne = "contacts_one.txt";
inline constexpr const char* kContactsIon = "contacts_ion.txt";
inline constexpr const char* kContactsHdtn = "contacts_hdtn.json";
inline constexpr const char* kContactsEdges = "contacts_edges.csv";
inline constexpr const char* kContactIds = "contacts_ids.csv";
inline constexpr const char* kScenarioCsv = "scenario.csv";
inline constexpr const char* kStaticCsv = "static.csv";
inline constexpr const char* kSummaryCsv = "summary.csv";
// The scenario's own node ids, one a line in index order, written beside the trace.
inline constexpr const char* kNodeIds = "node_ids.txt";
// Each node's type, one line per node as node_ids (written when a run gives ranges by type).
inline constexpr const char* kNodeTypes = "node_types.txt";

inline constexpr const char* kTraceSuffix = "_out.txt";
// A sweep job's working folder inside its scenario's output folder, and the file its command
// leaves there with its exit status.
inline constexpr const char* kJobFolder = "job";
inline constexpr const char* kJobStatus = "exit_status";
// The CORE trajectory file beside a setup file: the same path with this extension.
inline constexpr const char* kCoreTrajectoryExtension = ".scen";
// OPNET trajectory files, one per node, in the folder named like the export without its extension.
inline constexpr const char* kOpnetTrajectoryWildcard = "*.trj";
// Node n's trajectory: the stem of the folder's first ".trj" file (up to its first dot, the dot
// included), n + 1 and ".trj".
std::string opnetTrajectoryName(const std::string& stem, int node);

// Summaries: the folder named by the scanned folder, the pattern and this suffix.
inline constexpr const char* kSummarySuffix = ".summary";
inline constexpr const char* kFilesList = "files.txt";
inline constexpr const char* kComponentsSummary = "components_summary.txt";
inline constexpr const char* kAverageNeighboursSummary = "average_neighbours_summary.txt";
inline constexpr const char* kLinksSummary = "links_summary.txt";
inline constexpr const char* kAveragePathLengthSummary = "average_path_length_summary.txt";
inline constexpr const char* kDiameterSummary = "diameter_summary.txt";
inline constexpr const char* kCoverageSummary = "coverage_summary.txt";
inline constexpr const char* kClusteringSummary = "clustering_summary.txt";
inline constexpr const char* kInstabilitySummary = "instability_summary.txt";
inline constexpr const char* kPredictabilitySummary = "predictability_summary.txt";

inline constexpr const char* kWorkbookSuffix = ".spreadsheet.xml";

// The pictures plot draws of a table, in this folder beside it.
inline constexpr const char* kPlotsFolder = "plots";

// The files of one scenario, computed once from where it lies and handed on as a value. folder
// is the scanned folder with its separator ("" for a scenario given as a path of its own); name
// is the scenario as given there. With the stem (name without its extension) and the base (the
// stem after its last separator):
//
//   input()               folder + name
//   outputFolder()        folder + stem + " output" + backslash     (the trace's folder; "/" in
//                                                                   a flag run, outputSeparator)
//   trace()               outputFolder() + base + "_out.txt"
//   statistics(file)      folder + stem + " output/" + file          (the static analysis' files)
//   coreTrajectory()      folder + stem + ".scen"
//   opnetTrajectories()   folder + stem                              (the folder of ".trj" files)
//
// With an output root (a run's --output), the output folders lie there instead, by the stem's
// base: outputRoot + "/" + base + " output" ..., so inputs stay untouched.
struct ScenarioFiles {
  std::string folder;
  std::string name;
  std::string stem;
  std::string base;
  std::string outputRoot;  // empty: beside the scenario
  char outputSeparator = '\\';  // ends the output folder: a command file's backslash, or a flag run's "/"

  std::string input() const { return folder + name; }
  std::string outputFolder() const;
  std::string trace() const;
  std::string statistics(const std::string& file) const;
  std::string coreTrajectory() const { return companion(kCoreTrajectoryExtension); }
  std::string opnetTrajectories() const { return folder + stem; }
  // A file a reader takes beside the scenario: its stem and one of the suffixes below.
  std::string companion(const std::string& suffix) const { return folder + stem + suffix; }
};

// What the readers take beside a scenario (the kinds table lists each kind's): an ns-2 script's
// simulation parameters and SUMO activity file, BonnMotion's parameters, a CORE setup's trajectory
// (kCoreTrajectoryExtension).
inline constexpr const char* kNs2Parameters = ".ns_params";
inline constexpr const char* kActivityText = ".activity.txt";
inline constexpr const char* kActivityTcl = ".activity.tcl";
inline constexpr const char* kBonnMotionParameters = ".params";

// The files of scenario name in folder; empty optional when name does not end with extension.
std::optional<ScenarioFiles> scenarioFiles(const std::string& folder, const std::string& name,
                                           const std::string& extension);

// folder as the start of the paths inside it: folder and separator, unless folder already ends
// in "/" or a backslash ("a" gives "a/" for '/', "a\\" stays "a\\").
std::string folderPrefix(const std::string& folder, char separator);

// The summary folder of a scanned folder (ending in "/") and a pattern; with an output root, the
// folder lies there instead.
std::string summaryFolder(const std::string& folder, const std::string& pattern, const std::string& outputRoot = "");

// A scenario path without its extension, which must end it ("a.txt.d/run.txt" gives
// "a.txt.d/run" for ".txt"); empty optional when the path does not end with the extension.
std::optional<std::string> withoutExtension(const std::string& path, const std::string& extension);

// The text after the last "/" or backslash.
std::string baseName(const std::string& path);

// A path's extension: its base name from the last dot on ("" without a dot).
std::string extensionOf(const std::string& path);

// The trace of a scenario with base name B: B followed by "_out.txt".
std::string traceName(const std::string& base);

// The statistics folder of a trace: the trace path cut just after the last " output" that is
// followed by a separator, and that separator ("a output/b output/c_out.txt" gives
// "a output/b output/"); without one, cut after the first " output" and the character after it.
// Empty when the path holds no " output".
std::optional<std::string> statisticsFolder(const std::string& tracePath);

// A statistics file of that folder: the folder, "/" unless it ends in a separator, and the name.
std::string statisticsFile(const std::string& folder, const std::string& name);

// The dynamic DOT snapshot: statisticsFile of "graphViz_", the snapshot number and ".dot".
std::string dynamicSnapshotFile(const std::string& folder, int snapshotNumber);
std::string dynamicSnapshotFile(const std::string& folder, const std::string& second);

}  // namespace filenames
