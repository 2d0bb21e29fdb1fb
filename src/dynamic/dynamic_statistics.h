// Every statistic of the dynamic analysis at one range: one call per sample hands it to the replay
// state and to each family's writer (the text files at the first range, the tidy tables, the
// link tables with the contact formats, the journey tables); one call at the end closes them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dynamic/analysis_settings.h"
#include "dynamic/step_files.h"
#include "dynamic/journey_tables.h"
#include "dynamic/link_tables.h"
#include "dynamic/replay_state.h"
#include "dynamic/sample_pipeline.h"
#include "dynamic/statistics_files.h"
#include "dynamic/tidy_tables.h"

class DynamicStatistics {
 public:
  DynamicStatistics(const AnalysisSettings& settings, StatisticsFiles& files);

  // Takes a sample (computed in any thread, taken in order) and writes its lines.
  void record(const SampleTopology& sample);

  long long samples() const { return state_.samples(); }

  // Writes the closing lines after the last sample.
  void finish();

  // Writes the sample's DOT snapshot at path, put in place with the statistics files (a failed run
  // leaves the earlier snapshot and tables together); false when it cannot be created.
  bool writeSnapshot(const std::string& path, const SampleTopology& sample);

 private:
  const AnalysisSettings settings_;  // the writers read it: it comes first
  StatisticsFiles& files_;
  ReplayState state_;
  std::optional<StepFiles> steps_;  // at the run's first range
  TidyTables tidy_;
  LinkTables links_;
  std::optional<JourneyTables> journeys_;
};
