// The journey tables of a dynamic analysis: "journeys.csv" (a row per start) and
// "journey_delays.csv", and what "scenario.csv" states of them.
#pragma once

#include <cmath>

#include "dynamic/analysis_settings.h"
#include "dynamic/journeys.h"
#include "dynamic/statistics_files.h"

struct JourneySummary {
  double reachability = NAN;
  double meanDelay = NAN;
  double temporalDiameter = NAN;
};

class JourneyTables {
 public:
  // The headers go out at the run's first range.
  // settings.journeys holds the journeys' settings.
  JourneyTables(const AnalysisSettings& settings, StatisticsFiles& files);

  void record(int second, const std::vector<Link>& links, const PresentNodes& present) { journeys_.record(second, links, present); }
  // Writes the tables after the last sample.
  JourneySummary finish();

 private:
  Journeys journeys_;
  const RangeRun& range_;
  StatisticsFiles& files_;
};
