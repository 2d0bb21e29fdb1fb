/*
 * Turns the samples of one range into CSV rows, some written at once and some held back as sums.
 * The constructor puts out the column names, record writes a sample's row and adds its figures to
 * the running sums, and finish divides those sums into the node rows and the scenario row. The
 * sums belong to the object, so it serves one range, and record has to run once per sample before
 * finish. Sample rows also read the replay state, which must already hold the same sample.
 * Optional columns hang on the settings, and header and row have to choose them alike.
 */
#include "dynamic/tidy_tables.h"

#include <sstream>

#include "core/csv.h"
#include "topology/figure_columns.h"
#include "topology/radio.h"

namespace {

// A per-second series of the movement summary at second; NaN without one.
double movementAt(const MovementSummary* movement, std::vector<double> MovementSummary::*series, int second) {
  // A series of 10 values answers seconds 0 to 9; second 10 gives NaN, as does a run without a
  // movement summary.
  if (!movement || second < 0 || static_cast<size_t>(second) >= (movement->*series).size()) return NAN;
  return (movement->*series)[static_cast<size_t>(second)];
}

}  // namespace

TidyTables::TidyTables(const AnalysisSettings& settings, StatisticsFiles& files)
    : settings_(settings), files_(files), nodes_(static_cast<size_t>(settings.nodeCount)) {
  // Later ranges add rows under the header of the first; the range text that starts their rows
  // tells them apart.
  if (!settings.range.first()) return;
  // The interval columns depend on sampledSources here and again in writeSampleRow; changing one
  // test alone would shift the row against its header.
  files_[StatisticsFile::SamplesCsv]
      << "range,second," << kFigureColumns << "," << kSampleColumnsAfterFigures
      << (settings.sampledSources ? std::string(",") + kIntervalColumns + "," + kRelativeSpeedInterval : std::string()) << "\n";
  files_[StatisticsFile::NodesCsv] << "range,index,id," << (settings.nodeTypes.empty() ? "" : "type,")
                                   << "link_changes,mean_neighbours,mean_betweenness,mean_clustering\n";
  // The journey columns follow settings.journeys, while writeScenarioRow tests the summary it is
  // handed, so finish needs a summary exactly when that setting is on.
  files_[StatisticsFile::ScenarioCsv]
      << "range,links_seen,mean_link_duration,median_link_duration,censored_links,link_breaks_per_node_minute,"
         "relative_speed,spatial_dependence,temporal_dependence,average_speed,still_fraction,duration,"
         "mean_intercontact,median_intercontact,framework_relative_speed,framework_spatial_dependence,"
         "framework_temporal_dependence,framework_link_duration,path_availability"
      << (settings.journeys ? std::string(",") + kJourneyScenarioColumns : "") << "," << kRadioColumns << "\n";
}

void TidyTables::record(const SampleTopology& sample, const RangeSample& atRange, const ReplayState& state) {
  const TopologyFigures& figures = atRange.figures;
  presentNodeSamples_ += sample.present.count();
  spatialDependence_.add(atRange.spatialDependence);
  frameworkSpatial_.add(atRange.frameworkSpatial);
  connectedPairs_ += static_cast<double>(figures.connectedPairs);
  // Ordered pairs count both directions: 5 present nodes add 5 * 4 = 20, and a sample with one
  // node or none adds 0. The cast makes the product a double before it can outgrow an integer.
  presentPairs_ += static_cast<double>(sample.present.count()) * (sample.present.count() - 1);
  writeSampleRow(sample, atRange, state);
  // Absent nodes are skipped, so a node's means cover its own samples and are not pulled towards
  // zero by its absence.
  for (size_t node = 0; node < nodes_.size(); ++node) {
    if (!sample.present.has(static_cast<int>(node))) continue;
    NodeSums& sums = nodes_[node];
    ++sums.samples;
    sums.neighbours += figures.linkCounts[node];
    sums.betweenness += figures.betweenness[node];
    sums.clustering += figures.clustering[node];
  }
}

void TidyTables::writeSampleRow(const SampleTopology& sample, const RangeSample& atRange, const ReplayState& state) {
  std::ostream& out = files_[StatisticsFile::SamplesCsv];
  out << settings_.range.text << ',' << settings_.clock.label(sample.second) << ',';
  const bool placed = settings_.placed;
  writeFigureColumns(out, sample.present.count(), atRange.links.size(), atRange.figures, placed);
  // The first sample has none before it: no link was added or broken at it.
  const bool first = state.samples() == 1;
  const LinkDynamics& dynamics = state.dynamics();
  // Empty fields rather than 0 at the first sample keep the columns in place and keep "not known"
  // apart from "no change".
  out << ',' << (first ? "" : std::to_string(dynamics.addedAtSample())) << ',' << (first ? "" : std::to_string(dynamics.brokenAtSample()))
      << ',' << csvNumber(placed ? state.coverage().percent() : NAN) << ',' << csvNumber(state.clusteringMean()) << ','
      << csvNumber(sample.present.isNobody() ? NAN : state.lastInstability()) << ','
      << csvNumber(movementAt(settings_.movement, &MovementSummary::relativeSpeed, sample.second)) << ','
      << csvNumber(atRange.spatialDependence.value());
  if (settings_.sampledSources) {
    out << ',';
    writeIntervalColumns(out, atRange.figures, placed);
    out << ',' << csvNumber(movementAt(settings_.movement, &MovementSummary::relativeSpeedHalf, sample.second));
  }
  out << '\n';
}

// A node present at 4 samples with 12 neighbours in sum gets a mean of 3. One that was never
// present divides 0 by 0, so its means are NaN, yet it still gets its row.
void TidyTables::writeNodeRows(const ReplayState& state) {
  std::ostream& out = files_[StatisticsFile::NodesCsv];
  for (size_t node = 0; node < nodes_.size(); ++node) {
    const NodeSums& sums = nodes_[node];
    const double samples = static_cast<double>(sums.samples);  // the samples it was present
    out << settings_.range.text << ',' << node << ',' << csvField(nodeIdOf(settings_, static_cast<int>(node))) << ',';
    // The type list may be shorter than the node list; nodes past its end get an empty type
    // instead of a read beyond the vector.
    if (!settings_.nodeTypes.empty()) out << csvField(node < settings_.nodeTypes.size() ? settings_.nodeTypes[node] : "") << ',';
    out << state.dynamics().nodeChanges()[node] << ',' << csvNumber(sums.neighbours / samples) << ','
        << csvNumber(sums.betweenness / samples) << ',' << csvNumber(sums.clustering / samples) << '\n';
  }
}

// The count grid as CSV: coverage.txt's rows with commas between the counts.
void TidyTables::writeCoverageTable(const ReplayState& state) {
  std::ostringstream rows;
  state.coverage().writeCounts(rows, "\n");
  const std::string grid = rows.str();  // "c c ... c \n" per row
  std::string csv;
  // Each count is followed by a space, so the last space of a row must vanish or every row would
  // end in an empty field: "3 0 7 \n" becomes "3,0,7\n".
  for (size_t k = 0; k < grid.size(); ++k) {
    if (grid[k] != ' ') {
      csv += grid[k];
    } else if (k + 1 < grid.size() && grid[k + 1] != '\n') {
      csv += ',';
    }
  }
  files_[StatisticsFile::CoverageCsv] << csv;
}

void TidyTables::writeScenarioRow(const ReplayState& state, const LinkSummary& links, const std::optional<JourneySummary>& journeys) {
  // Each break ends a link of two nodes; the minutes are those the samples cover, per node present.
  const double nodeCount = settings_.nodeCount;
  const double samples = static_cast<double>(state.samples());
  const double minutes = samples * settings_.interval / 60;
  const bool everyNode = presentNodeSamples_ == state.samples() * settings_.nodeCount;
  const double breaks = static_cast<double>(links.breaks);
  // A break counts for both of its nodes, hence the 2. With 30 breaks, 10 nodes and 60 samples 1 s
  // apart, all present, the rate is 2 * 30 / 10 / 1 = 6. Were the nodes present for just 300 node
  // samples, those make 5 node minutes and the rate is 60 / 5 = 12.
  const double breakRate = everyNode ? 2.0 * breaks / nodeCount / minutes
                                     : 2.0 * breaks / (static_cast<double>(presentNodeSamples_) * settings_.interval / 60);
  const MovementSummary none;
  // Without a movement summary a default one stands in, so the row keeps its full number of
  // columns.
  const MovementSummary& movement = settings_.movement ? *settings_.movement : none;
  std::ostream& out = files_[StatisticsFile::ScenarioCsv];
  // The last figure divides the summed pairs, so samples with more nodes weigh more than in a mean
  // of per-sample shares. It is NaN when no sample had two nodes present.
  out << settings_.range.text << ',' << links.periods << ',' << csvNumber(links.meanDuration) << ',' << csvNumber(links.medianDuration)
      << ',' << links.censored << ',' << csvNumber(breakRate) << ',' << csvNumber(movement.relativeSpeedMean.value()) << ','
      << csvNumber(spatialDependence_.value()) << ',' << csvNumber(movement.temporalDependence.value()) << ','
      << csvNumber(movement.speed.value()) << ',' << csvNumber(movement.still.value()) << ',' << csvNumber(settings_.duration) << ','
      << csvNumber(links.meanIntercontact) << ',' << csvNumber(links.medianIntercontact) << ','
      << csvNumber(movement.relativeSpeedNonZero.value()) << ',' << csvNumber(frameworkSpatial_.value()) << ','
      << csvNumber(movement.temporalNonZero.value()) << ',' << csvNumber(links.frameworkDuration) << ','
      << csvNumber(connectedPairs_ / presentPairs_);
  if (journeys) {
    out << ',' << csvNumber(journeys->reachability) << ',' << csvNumber(journeys->meanDelay) << ',' << csvNumber(journeys->temporalDiameter);
  }
  // A run without radio options states the disk's settings, so a study compares it with one that has them.
  out << ',' << radioValues(settings_.radio ? *settings_.radio : RadioSettings{}) << '\n';
}

void TidyTables::finish(const ReplayState& state, const LinkSummary& links, const std::optional<JourneySummary>& journeys) {
  if (settings_.placed) writeCoverageTable(state);
  writeNodeRows(state);
  writeScenarioRow(state, links, journeys);
}
