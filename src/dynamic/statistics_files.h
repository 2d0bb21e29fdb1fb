// The statistics files of one dynamic analysis, opened together in the statistics folder.
#pragma once

#include <array>
#include <fstream>
#include <optional>
#include <string>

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
};
inline constexpr size_t kStatisticsFileCount = 14;

// The file's name in the statistics folder.
const char* statisticsFileName(StatisticsFile file);

class StatisticsFiles {
 public:
  // Creates every file in folder, replacing earlier ones. On failure returns the path of the
  // first file that could not be created (files already created are left empty).
  std::optional<std::string> open(const std::string& folder);

  std::ofstream& operator[](StatisticsFile file) { return streams_[static_cast<size_t>(file)]; }

  // Closes every file; false when any write failed.
  bool close();

 private:
  std::array<std::ofstream, kStatisticsFileCount> streams_;
};
