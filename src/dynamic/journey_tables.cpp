/*
 * Writes the headers of both journey tables at the run's first range only, then at the end the
 * range's rows and its three summary figures.
 */
#include "dynamic/journey_tables.h"

#include <string>

JourneyTables::JourneyTables(const AnalysisSettings& settings, StatisticsFiles& files)
    : journeys_(*settings.journeys, settings.nodeCount, settings.clock), range_(settings.range), files_(files) {
  if (!range_.first()) return;
  // The interval column depends on the same test, sources > 0, by which writeRows adds its last
  // field.
  files_[StatisticsFile::JourneysCsv] << kJourneyColumns << (settings.journeys->sources > 0 ? std::string(",") + kJourneyIntervalColumn : "") << "\n";
  files_[StatisticsFile::JourneyDelaysCsv] << kJourneyDelayColumns << "\n";
}

JourneySummary JourneyTables::finish() {
  journeys_.writeRows(files_[StatisticsFile::JourneysCsv], range_.text);
  journeys_.writeDelays(files_[StatisticsFile::JourneyDelaysCsv], range_.text);
  return {journeys_.reachability(), journeys_.meanDelay(), journeys_.temporalDiameter()};
}
