/*
 * Hands each sample to the replay state first, since the step files and tidy tables are passed
 * that state along with the sample, and lets the link and journey tables work from the range's
 * links alone. At the end the link and journey tables close before the tidy tables, which take
 * both summaries.
 */
#include "dynamic/dynamic_statistics.h"

#include "topology/dot_snapshot.h"

DynamicStatistics::DynamicStatistics(const AnalysisSettings& settings, StatisticsFiles& files)
    : settings_(settings),
      files_(files),
      state_(settings_.nodeCount, settings_.areaX, settings_.areaY, settings_.origin),
      tidy_(settings_, files),
      links_(settings_, files) {
  if (settings_.journeys) journeys_.emplace(settings_, files);
  // Journeys and step files are optional, so later calls test the pointer-like members, not the
  // settings.
  if (settings_.range.first() && settings_.placed) steps_.emplace(settings_, files);
}

void DynamicStatistics::record(const SampleTopology& sample) {
  const RangeSample& atRange = sample.ranges[settings_.range.index];
  state_.take(sample, atRange);
  links_.record(sample.second, atRange.links, sample.present);
  if (journeys_) journeys_->record(sample.second, atRange.links, sample.present);
  if (steps_) steps_->record(sample, atRange, state_);
  tidy_.record(sample, atRange, state_);
}

void DynamicStatistics::finish() {
  if (steps_) steps_->finish(state_);
  const LinkSummary links = links_.finish();
  const std::optional<JourneySummary> journeys = journeys_ ? std::optional<JourneySummary>(journeys_->finish()) : std::nullopt;
  tidy_.finish(state_, links, journeys);
}

bool DynamicStatistics::writeSnapshot(const std::string& path, const SampleTopology& sample) {
  std::ostream* out = files_.stage(path);
  // The links drawn are those of the sample's first range, whichever range is recorded here.
  if (out) writeDotSnapshot(*out, sample.positions, sample.present, sample.ranges.front().links);
  return out != nullptr;
}
