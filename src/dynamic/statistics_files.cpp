// Opening and closing the statistics files together.
#include "dynamic/statistics_files.h"

#include <algorithm>

#include "core/file_names.h"
#include "core/lines.h"
#include "topology/figure_columns.h"

// Maps each statistics file to its name and line layout, and opens, commits and shares the streams
// the analysis writes to. open() stages a temporary for a file, or points an optional one nobody
// asked for at a stream without a buffer, so writers can use operator[] without checking; close()
// then commits the staged set. Names and streams are both indexed by the enumerator's value, so a
// new StatisticsFile needs its name at the same position in the table.
const char* statisticsFileName(StatisticsFile file) {
  using namespace filenames;
  static constexpr const char* kNames[kStatisticsFileCount] = {
      kAverageNeighbours, kMostNeighbours,        kAveragePathLength,
      kDiameter,          kComponents,            kNodeCentrality,
      kLinks,             kCoverage,              kNeighbourhoodInstability,
      kAverageInstability, kClusteringCoefficient, kAverageClustering,
      kSurfaceGraph,      kPredictability,        kSamplesCsv,
      kNodesCsv,          kCoverageCsv,           kLinksCsv,
      kScenarioCsv,       kIntercontactsCsv,      kJourneysCsv,            kJourneyDelaysCsv,
      kContactsOne,       kContactsIon,           kContactsHdtn,           kContactsEdges,
      kContactIds,
  };
  return kNames[static_cast<size_t>(file)];
}

std::vector<std::string> samplesColumns() {
  return splitFields(std::string("range,second,") + kFigureColumns + "," + kSampleColumnsAfterFigures, ',');
}

StepFileLayout stepFileLayout(StatisticsFile file) {
  switch (file) {
    case StatisticsFile::AveragePathLength:  // t, hops, metres
    case StatisticsFile::Diameter:           // t, hops, metres
    case StatisticsFile::Links:              // t, added, broken
      return {1, 2};
    case StatisticsFile::AverageInstability:  // t - 9, t, the average
      return {2, 1};
    default:  // t, the value
      return {1, 1};
  }
}

std::optional<std::string> StatisticsFiles::open(const std::string& folder, const std::vector<StatisticsFile>& optional) {
  nowhere_ = std::make_shared<std::ostream>(nullptr);
  for (size_t k = 0; k < kStatisticsFileCount; ++k) {
    const StatisticsFile file = static_cast<StatisticsFile>(k);
    const bool asked = std::find(optional.begin(), optional.end(), file) != optional.end();
    // Optional is decided by position: an enumerator before JourneysCsv is created whether or not
    // the caller lists it.
    if (k >= static_cast<size_t>(kFirstOptionalFile) && !asked) {
      streams_[k] = nowhere_.get();
      continue;
    }
    const std::string path =
        filenames::statisticsFile(folder, statisticsFileName(static_cast<StatisticsFile>(k)));
    streams_[k] = staged_->create(path);
    if (streams_[k] == nullptr) {
      staged_->discard();
      return path;
    }
  }
  return std::nullopt;
}

// A view from tablesOnly() has no staged files, so closing it returns true and leaves its owner's
// files alone.
bool StatisticsFiles::close() { return !staged_ || !staged_->commit(); }

std::unique_ptr<StatisticsFiles> StatisticsFiles::tablesOnly() {
  std::unique_ptr<StatisticsFiles> view(new StatisticsFiles());
  view->nowhere_ = std::make_shared<std::ostream>(nullptr);  // fails every write, silently
  view->streams_.fill(view->nowhere_.get());
  for (StatisticsFile file : {StatisticsFile::SamplesCsv, StatisticsFile::NodesCsv, StatisticsFile::LinksCsv,
                              StatisticsFile::ScenarioCsv, StatisticsFile::IntercontactsCsv, StatisticsFile::JourneysCsv, StatisticsFile::JourneyDelaysCsv,
                              StatisticsFile::ContactsEdges}) {
    // Copies the pointer as it stands, so call this after open() and stop using the view once its
    // owner is closed or gone.
    view->streams_[static_cast<size_t>(file)] = streams_[static_cast<size_t>(file)];
  }
  return view;
}
