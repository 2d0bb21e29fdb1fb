// Opening and closing the statistics files together.
#include "dynamic/statistics_files.h"

#include "driver/file_names.h"
#include "platform/filesystem.h"

const char* statisticsFileName(StatisticsFile file) {
  using namespace filenames;
  static constexpr const char* kNames[kStatisticsFileCount] = {
      kAverageNeighbours, kMostNeighbours,        kAveragePathLength,
      kDiameter,          kComponents,            kNodeCentrality,
      kLinks,             kCoverage,              kNeighbourhoodInstability,
      kAverageInstability, kClusteringCoefficient, kAverageClustering,
      kSurfaceGraph,      kPredictability,
  };
  return kNames[static_cast<size_t>(file)];
}

std::optional<std::string> StatisticsFiles::open(const std::string& folder) {
  for (size_t k = 0; k < kStatisticsFileCount; ++k) {
    const std::string path =
        filenames::statisticsFile(folder, statisticsFileName(static_cast<StatisticsFile>(k)));
    streams_[k] = platform::openForWriting(path);
    if (!streams_[k].is_open()) return path;
  }
  return std::nullopt;
}

bool StatisticsFiles::close() {
  bool good = true;
  for (std::ofstream& stream : streams_) {
    if (!stream.is_open()) continue;
    stream.close();
    good = good && !stream.fail();
  }
  return good;
}
