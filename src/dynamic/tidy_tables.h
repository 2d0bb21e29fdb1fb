// The tidy tables of a dynamic analysis beside the text files: "samples.csv" (a row per
// sample and range), "nodes.csv" (a row per node and range), "coverage.csv" (the count grid) and
// "scenario.csv" (a row per range: the link periods, the movement, the journeys, the radio).
#pragma once

#include <cstdint>
#include <vector>

#include "dynamic/analysis_settings.h"
#include "dynamic/journey_tables.h"
#include "dynamic/link_tables.h"
#include "dynamic/replay_state.h"
#include "dynamic/sample_pipeline.h"
#include "dynamic/statistics_files.h"

class TidyTables {
 public:
  // The headers go out at the run's first range.
  TidyTables(const AnalysisSettings& settings, StatisticsFiles& files);

  // The sample's row, after state took it.
  void record(const SampleTopology& sample, const RangeSample& atRange, const ReplayState& state);
  // The nodes' rows, the grid and the scenario's row after the last sample; journeys: the journey
  // tables' summary when the run has them.
  void finish(const ReplayState& state, const LinkSummary& links, const std::optional<JourneySummary>& journeys);

 private:
  void writeSampleRow(const SampleTopology& sample, const RangeSample& atRange, const ReplayState& state);
  void writeNodeRows(const ReplayState& state);
  void writeCoverageTable(const ReplayState& state);
  void writeScenarioRow(const ReplayState& state, const LinkSummary& links, const std::optional<JourneySummary>& journeys);

  const AnalysisSettings& settings_;
  StatisticsFiles& files_;
  // Per node, summed over the samples it was present at: neighbours, centrality, clustering.
  struct NodeSums {
    double neighbours = 0, betweenness = 0, clustering = 0;
    std::int64_t samples = 0;
  };
  std::vector<NodeSums> nodes_;
  Mean spatialDependence_;
  Mean frameworkSpatial_;
  double connectedPairs_ = 0;  // ordered pairs with a path, over the samples
  double presentPairs_ = 0;    // ordered pairs of present nodes, over the samples
  std::int64_t presentNodeSamples_ = 0;
};
