// The statistics files of one dynamic analysis, opened together in the statistics folder.
#pragma once

#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dynamic/contacts.h"
#include "platform/staged_files.h"

enum class StatisticsFile {
  AverageNeighbours,
  MostNeighbours,
  AveragePathLength,
  Diameter,
  Components,
  NodeCentrality,
  Links,
  Coverage,
  NeighbourhoodInstability,
  AverageInstability,
  ClusteringCoefficient,
  AverageClustering,
  SurfaceGraph,
  Predictability,
  SamplesCsv,   // the tidy tables beside the text files
  NodesCsv,
  CoverageCsv,
  LinksCsv,
  ScenarioCsv,
  IntercontactsCsv,
  JourneysCsv,  // the files from here on only when asked for: --journeys
  JourneyDelaysCsv,
  ContactIds,        // --contacts: the nodes' ids beside the contact files
  FirstContactFile,  // then one file per contact format, in contactFormatTable()'s order
};
inline constexpr StatisticsFile kFirstOptionalFile = StatisticsFile::JourneysCsv;

// The files beyond the usual ones a run asks for: the journey tables, and the contact files of
// each format with the ids beside them.
std::vector<StatisticsFile> optionalFilesOf(bool journeys, const std::vector<ContactFormat>& contacts);

// The file of a contact format, and how many statistics files there are.
StatisticsFile contactsFile(ContactFormat format);
size_t statisticsFileCount();

// The columns of "samples.csv" after the topology figures (kFigureColumns): what the analysis adds
// per sample.
inline constexpr const char* kSampleColumnsAfterFigures =
    "links_added,links_broken,coverage_percent,avg_clustering,avg_instability,relative_speed,spatial_dependence";

// Every column of "samples.csv", in order: range, second, the figures and the columns above.
std::vector<std::string> samplesColumns();

// The file's name in the statistics folder.
const char* statisticsFileName(StatisticsFile file);

// Why an export of an analysed run (a contact plan, a playback page) may not be written at path: it
// is one of the run's own files in folder (its trace, a statistics file or table, the files beside
// the trace, run_time.txt, a DOT snapshot) or the scenario beside folder that the run was made
// from. Empty when it may; the contact files an analysis writes may be written again.
std::optional<std::string> runFileProblem(platform::FileSystem& files, const std::string& folder, const std::string& trace,
                                          const std::string& path);

// The line layout of a per-step statistics file, as the analysis writes it and the summaries and
// workbooks read it back: one line per sample, leadingWords words that say which sample (its
// second; the instability windows' first and last second), then values numbers.
struct StepFileLayout {
  int leadingWords = 1;
  int values = 1;
};

// The layout of a per-step file: average neighbours, path length, diameter, components, links,
// coverage, average clustering and average instability.
StepFileLayout stepFileLayout(StatisticsFile file);

// The files are written as temporaries and replace the earlier ones together at close(), so a
// folder never holds a statistics file cut short.
class StatisticsFiles {
 public:
  explicit StatisticsFiles(platform::FileSystem& files) {
    staged_.emplace(files);
    beside_.emplace(files);
  }

  // Creates every file's temporary in folder, of the optional ones those asked for (the writes to
  // the others go nowhere). On failure returns the path of the first file that could not be
  // created (no temporary is left then).
  // Without places (placed false) the text files and the coverage table go nowhere either.
  std::optional<std::string> open(const std::string& folder, const std::vector<StatisticsFile>& optional = {}, bool placed = true);

  std::ostream& operator[](StatisticsFile file) { return *streams_[static_cast<size_t>(file)]; }

  // Closes every file and puts them in place; false when any write failed (the earlier files
  // are left as they were then).
  bool close();

  // A file beside the statistics files (the DOT snapshot), put in place at close() once they are:
  // never beside the earlier run's, and its failure never stops them. nullptr when it cannot be
  // created.
  std::ostream* stage(const std::string& path);
  // Whether every file of stage() was put in place at close(); the first that was not, else empty.
  const std::optional<std::string>& besideFailed() const { return besideFailed_; }

  // The files of an analysis at a further range: its rows go into these files' samples and
  // nodes tables, and everything else nowhere.
  std::unique_ptr<StatisticsFiles> tablesOnly();

 private:
  StatisticsFiles() = default;  // a view: see tablesOnly

  std::optional<platform::StagedFiles> staged_;
  std::optional<platform::StagedFiles> beside_;
  std::optional<std::string> besideFailed_;
  std::vector<std::ostream*> streams_ = std::vector<std::ostream*>(statisticsFileCount());
  std::shared_ptr<std::ostream> nowhere_;
};
