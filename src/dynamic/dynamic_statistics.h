// Every statistic of the dynamic analysis: one call per sample writes the sample's lines, one
// call at the end writes the closing lines.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/radio_settings.h"
#include "core/ranges.h"
#include "dynamic/contacts.h"
#include "dynamic/journeys.h"
#include "core/timing.h"
#include "dynamic/coverage_grid.h"
#include "dynamic/link_dynamics.h"
#include "dynamic/link_durations.h"
#include "dynamic/movement_metrics.h"
#include "dynamic/movement_grid.h"
#include "dynamic/neighbourhood_instability.h"
#include "dynamic/sample_pipeline.h"
#include "dynamic/statistics_files.h"
#include "topology/figures.h"
#include "topology/links.h"

struct AnalysisSettings {
  int nodeCount = 0;
  RangeRun range;      // the range the statistics are of (the first writes every file)
  double areaX = 0;
  double areaY = 0;
  double runTime = 0;   // seconds replayed
  std::vector<std::string> nodeIds;  // the scenario's own id of each node; the index when empty
  double interval = 1;               // seconds between samples
  SampleClock clock;                 // the samples' seconds as written
  double duration = 0;               // the scenario's seconds analysed, for scenario.csv
  bool sampledSources = false;       // --sources: samples.csv ends with the intervals' half-widths
  Position origin;                   // the area's corner (exact timing)
  const MovementSummary* movement = nullptr;  // how the nodes move; none: movement columns empty
  std::vector<std::string> nodeTypes;  // with ranges by type: each node's type, a column of nodes.csv
  const RadioSettings* radio = nullptr;  // a radio beyond the disk: its columns end scenario.csv
  std::optional<JourneySettings> journeys;  // journeys.csv and three scenario.csv columns
  std::vector<ContactFormat> contacts;      // the contact files written, with the ids beside them
  ContactSettings contactSettings;
};

class DynamicStatistics {
 public:
  DynamicStatistics(const AnalysisSettings& settings, StatisticsFiles& files);

  // Takes a sample (computed in any thread, taken in order) and writes its lines.
  void record(const SampleTopology& sample);

  long long samples() const { return samples_; }

  // Writes the closing lines after the last sample.
  void finish();

  // Writes the sample's DOT snapshot at path, put in place with the statistics files (a failed run
  // leaves the earlier snapshot and tables together); false when it cannot be created.
  bool writeSnapshot(const std::string& path, const SampleTopology& sample);

 private:
  void recordCells(const std::string& t, const std::vector<Position>& positions, const PresentNodes& present);
  void recordInstability(const std::vector<int>& neighbours);
  bool wants(ContactFormat format) const;
  void writeEdges(int second, const std::vector<Link>& links);
  void writeContacts(const LinkPeriods& periods);
  void writeTopologyLines(const std::string& t, const TopologyFigures& figures);
  // Returns the sample's mean clustering over the nodes present.
  double writeClusteringLines(const std::string& t, const TopologyFigures& figures, const PresentNodes& present);
  void writeLinksClosing();
  void writeSampleRow(const SampleTopology& sample, const RangeSample& atRange, double clusteringMean);
  // The scenario's own id of node, or its index.
  std::string nodeId(int node) const;
  void writeNodeRows();
  void writeCoverageTable();
  void writeLinkTables();

  AnalysisSettings settings_;
  StatisticsFiles& files_;
  LinkDynamics dynamics_;
  LinkDurations durations_;
  std::unique_ptr<Journeys> journeys_;
  Mean spatialDependence_;
  Mean frameworkSpatial_;
  double connectedPairs_ = 0;  // ordered pairs with a path, over the samples
  double presentPairs_ = 0;    // ordered pairs of present nodes, over the samples
  NeighbourhoodInstability instability_;
  MovementGrid movement_;
  CoverageGrid coverage_;
  std::int64_t samples_ = 0;
  std::int64_t oneComponentSamples_ = 0;
  std::int64_t instabilityLines_ = 0;
  double instabilityTotal_ = 0;
  double clusteringTotal_ = 0;
  double lastInstability_ = NAN;  // this sample's average instability, when there is one
  // Per node, summed over the samples: neighbours, centrality, clustering.
  std::vector<double> neighbourSums_, betweennessSums_, clusteringSums_;
  std::vector<std::int64_t> presentSamples_;  // per node: the samples it was present
  std::int64_t presentNodeSamples_ = 0;
};
