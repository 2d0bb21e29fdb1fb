// The text statistics files of a dynamic analysis, a line per sample (average neighbours, most neighbours, path
// length, diameter, components, centrality, links, coverage, neighbourhood instability, average
// instability, clustering, surface graph, predictability): a line or more per sample, and their
// closing lines. Written at the run's first range only.
#pragma once

#include <cstdint>

#include "dynamic/analysis_settings.h"
#include "dynamic/movement_grid.h"
#include "dynamic/replay_state.h"
#include "dynamic/sample_pipeline.h"
#include "dynamic/statistics_files.h"

class StepFiles {
 public:
  StepFiles(const AnalysisSettings& settings, StatisticsFiles& files);

  // The sample's lines, after state took it.
  void record(const SampleTopology& sample, const RangeSample& atRange, const ReplayState& state);
  // The closing lines after the last sample.
  void finish(const ReplayState& state);

 private:
  void writeTopologyLines(const std::string& t, const TopologyFigures& figures);
  void writeInstabilityLines(int second, const std::string& t, const ReplayState& state);
  void writeLinksClosing(const ReplayState& state);

  const AnalysisSettings& settings_;
  StatisticsFiles& files_;
  MovementGrid movement_;
  std::int64_t oneComponentSamples_ = 0;
  std::int64_t instabilityLines_ = 0;
  double instabilityTotal_ = 0;
  double clusteringTotal_ = 0;
};
