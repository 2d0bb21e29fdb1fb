// Per-sample statistics and the lines of the statistics files.
#include "dynamic/dynamic_statistics.h"

#include <algorithm>
#include <sstream>

#include "core/csv.h"
#include "core/number_text.h"
#include "topology/dot_snapshot.h"
#include "topology/figure_columns.h"
#include "topology/radio.h"

namespace {

constexpr int kShortDigits = 3;  // the instability and clustering files
// An instability line names the second the window started at as its sample second minus this.
constexpr int kWindowStart = NeighbourhoodInstability::kWindow - 1;

// t, then every value after a blank, then the line end.
template <typename Values>
void writeValuesLine(std::ostream& out, const std::string& t, const Values& values, int digits) {
  out << t;
  for (const auto& value : values) out << ' ' << formatNumber(static_cast<double>(value), digits);
  out << '\n';
}

// A per-second series of the movement summary at second; NaN without one.
double movementAt(const MovementSummary* movement, std::vector<double> MovementSummary::*series, int second) {
  if (!movement || second < 0 || static_cast<size_t>(second) >= (movement->*series).size()) return NAN;
  return (movement->*series)[static_cast<size_t>(second)];
}

// The middle of the sorted values (the mean of the two middle ones for an even count).
double median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

double sum(const std::vector<double>& values) {
  double total = 0;
  for (double value : values) total += value;
  return total;
}

// The framework's link duration: per pair that ever linked, its linked time over its link
// formations (a link up at the first sample is one, censored periods count), averaged over pairs.
double frameworkLinkDuration(const LinkPeriods& periods) {
  Mean pairs;
  for (size_t k = 0; k < periods.size();) {
    double linked = 0;
    size_t formations = 0, next = k;
    for (; next < periods.size() && periods[next].i == periods[k].i && periods[next].j == periods[k].j; ++next) {
      linked += periods[next].duration;
      ++formations;
    }
    pairs.add(linked / static_cast<double>(formations));
    k = next;
  }
  return pairs.value();
}

}  // namespace

DynamicStatistics::DynamicStatistics(const AnalysisSettings& settings, StatisticsFiles& files)
    : settings_(settings),
      files_(files),
      dynamics_(settings.nodeCount),
      durations_(settings.interval),
      instability_(settings.nodeCount),
      movement_(settings.nodeCount, settings.areaX, settings.areaY),
      coverage_(settings.areaX, settings.areaY),
      neighbourSums_(static_cast<size_t>(settings.nodeCount)),
      betweennessSums_(static_cast<size_t>(settings.nodeCount)),
      clusteringSums_(static_cast<size_t>(settings.nodeCount)),
      presentSamples_(static_cast<size_t>(settings.nodeCount)) {
  if (settings.journeys) journeys_ = std::make_unique<Journeys>(*settings.journeys, settings.nodeCount, settings.clock);
  if (!settings.range.first()) return;
  if (wants(ContactFormat::Edges)) files_[StatisticsFile::ContactsEdges] << kEdgesColumns << "\n";
  if (settings.journeys) {
    files_[StatisticsFile::JourneysCsv] << kJourneyColumns
                                        << (settings.journeys->sources > 0 ? std::string(",") + kJourneyIntervalColumn : "") << "\n";
    files_[StatisticsFile::JourneyDelaysCsv] << kJourneyDelayColumns << "\n";
  }
  files_[StatisticsFile::SamplesCsv]
      << "range,second," << kFigureColumns << "," << kSampleColumnsAfterFigures
      << (settings.sampledSources ? std::string(",") + kIntervalColumns + "," + kRelativeSpeedInterval : std::string()) << "\n";
  files_[StatisticsFile::NodesCsv] << "range,index,id," << (settings.nodeTypes.empty() ? "" : "type,")
                                   << "link_changes,mean_neighbours,mean_betweenness,mean_clustering\n";
  files_[StatisticsFile::LinksCsv] << "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n";
  files_[StatisticsFile::IntercontactsCsv] << "range,i,j,id_i,id_j,from_second,to_second,gap\n";
  files_[StatisticsFile::ScenarioCsv]
      << "range,links_seen,mean_link_duration,median_link_duration,censored_links,link_breaks_per_node_minute,"
         "relative_speed,spatial_dependence,temporal_dependence,average_speed,still_fraction,duration,"
         "mean_intercontact,median_intercontact,framework_relative_speed,framework_spatial_dependence,"
         "framework_temporal_dependence,framework_link_duration,path_availability"
      << (settings.journeys ? std::string(",") + kJourneyScenarioColumns : "")
      << "," << kRadioColumns << "\n";
}

void DynamicStatistics::record(const SampleTopology& sample) {
  const std::string t = settings_.clock.label(sample.second);
  const std::vector<Position>& positions = sample.positions;
  const RangeSample& atRange = sample.ranges[settings_.range.index];
  const TopologyFigures& figures = atRange.figures;
  dynamics_.update(atRange.links, sample.present);
  durations_.record(sample.second, atRange.links, sample.present);
  if (journeys_) journeys_->record(sample.second, atRange.links, sample.present);
  if (wants(ContactFormat::Edges)) writeEdges(sample.second, atRange.links);
  presentNodeSamples_ += sample.present.count();
  spatialDependence_.add(atRange.spatialDependence);
  frameworkSpatial_.add(atRange.frameworkSpatial);
  connectedPairs_ += static_cast<double>(figures.connectedPairs);
  presentPairs_ += static_cast<double>(sample.present.count()) * (sample.present.count() - 1);
  recordInstability(figures.linkCounts);
  recordCells(t, positions, sample.present);
  writeTopologyLines(t, figures);
  files_[StatisticsFile::Links] << t << ' ' << dynamics_.addedAtSample() << ' '
                                << dynamics_.brokenAtSample() << '\n';
  files_[StatisticsFile::Coverage] << t << ' ' << formatNumber(coverage_.percent()) << '\n';
  if (instability_.isFull()) {
    const std::vector<double> windows = instability_.windowSums();
    const double windowTotal = sum(windows);
    instabilityTotal_ += windowTotal;
    ++instabilityLines_;
    std::ostream& lines = files_[StatisticsFile::NeighbourhoodInstability];
    const std::string start = settings_.clock.label(sample.second - kWindowStart);
    lines << start << ' ';
    writeValuesLine(lines, t, windows, kShortDigits);
    lastInstability_ = windowTotal / settings_.nodeCount;
    files_[StatisticsFile::AverageInstability]
        << start << ' ' << t << ' ' << formatNumber(windowTotal / settings_.nodeCount, kShortDigits)
        << '\n';
  }
  const double clusteringMean = writeClusteringLines(t, figures, sample.present);
  writeSampleRow(sample, atRange, clusteringMean);
  for (size_t node = 0; node < neighbourSums_.size(); ++node) {
    if (!sample.present.has(static_cast<int>(node))) continue;
    ++presentSamples_[node];
    neighbourSums_[node] += figures.linkCounts[node];
    betweennessSums_[node] += figures.betweenness[node];
    clusteringSums_[node] += figures.clustering[node];
  }
  ++samples_;
  if (figures.components == 1) ++oneComponentSamples_;
}

void DynamicStatistics::recordInstability(const std::vector<int>& neighbours) {
  for (int node = 0; node < settings_.nodeCount; ++node) {
    instability_.sample(node, dynamics_.takeIntervalChanges(node),
                        neighbours[static_cast<size_t>(node)]);
  }
  instability_.advance();
}

void DynamicStatistics::recordCells(const std::string& t, const std::vector<Position>& positions,
                                    const PresentNodes& present) {
  std::ostream& surface = files_[StatisticsFile::SurfaceGraph];
  for (int node = 0; node < settings_.nodeCount; ++node) {
    if (!present.has(node)) continue;
    const Position& at = positions[static_cast<size_t>(node)];
    const Position position{at.x - settings_.origin.x, at.y - settings_.origin.y};
    const CoverageGrid::Visit visit = coverage_.add(position);
    if (visit.count > CoverageGrid::kWarnAbove) {
      surface << "Error: Coords are " << visit.row << ',' << visit.column << ". Node is " << node
              << ". Time is " << t << ". Value is " << visit.count << ". \n";
    }
    movement_.record(node, position, samples_ == 0);
  }
}

void DynamicStatistics::writeTopologyLines(const std::string& t, const TopologyFigures& figures) {
  files_[StatisticsFile::AverageNeighbours] << t << ' ' << formatNumber(figures.averageNeighbours)
                                            << '\n';
  std::ostream& most = files_[StatisticsFile::MostNeighbours];
  most << t;
  for (int node : figures.mostNeighbours) most << ' ' << node;
  most << " (" << figures.maxNeighbours << ")\n";
  files_[StatisticsFile::AveragePathLength] << t << ' ' << formatNumber(figures.averagePathHops)
                                            << ' ' << formatNumber(figures.averagePathMetres)
                                            << '\n';
  files_[StatisticsFile::Diameter] << t << ' ' << figures.diameterHops << ' '
                                   << figures.diameterMetres << '\n';
  files_[StatisticsFile::Components] << t << ' ' << figures.components << '\n';
  writeValuesLine(files_[StatisticsFile::NodeCentrality], t, figures.centralNodes, 6);
}

double DynamicStatistics::writeClusteringLines(const std::string& t, const TopologyFigures& figures,
                                               const PresentNodes& present) {
  writeValuesLine(files_[StatisticsFile::ClusteringCoefficient], t, figures.clustering,
                  kShortDigits);
  const double total = sum(figures.clustering);
  clusteringTotal_ += total;
  // Over the nodes present: a sample without any has no mean.
  const double mean = present.isNobody() ? NAN : total / present.count();
  files_[StatisticsFile::AverageClustering] << t << ' ' << formatNumber(mean, kShortDigits) << '\n';
  return mean;
}

void DynamicStatistics::writeLinksClosing() {
  std::ostream& out = files_[StatisticsFile::Links];
  out << "Total added links: " << dynamics_.totalAdded()
      << "\nTotal broken links: " << dynamics_.totalBroken() << "\n";
  out << "Average links added per sec: "
      << formatNumber(static_cast<double>(dynamics_.totalAdded()) / settings_.runTime)
      << "\nAverage links broken per sec: "
      << formatNumber(static_cast<double>(dynamics_.totalBroken()) / settings_.runTime) << "\n";
  out << "\nLink Changes: " << dynamics_.linkChanges() << "\n";
  out << "\nNode\t\t| Link Changes\n";
  for (size_t node = 0; node < dynamics_.nodeChanges().size(); ++node) {
    out << node << "\t\t| " << dynamics_.nodeChanges()[node] << "\n";
  }
}

void DynamicStatistics::writeSampleRow(const SampleTopology& sample, const RangeSample& atRange, double clusteringMean) {
  std::ostream& out = files_[StatisticsFile::SamplesCsv];
  out << settings_.range.text << ',' << settings_.clock.label(sample.second) << ',';
  writeFigureColumns(out, sample.present.count(), atRange.links.size(), atRange.figures);
  // The first sample has none before it: no link was added or broken at it.
  const bool first = samples_ == 0;
  out << ',' << (first ? "" : std::to_string(dynamics_.addedAtSample())) << ','
      << (first ? "" : std::to_string(dynamics_.brokenAtSample())) << ',' << csvNumber(coverage_.percent())
      << ',' << csvNumber(clusteringMean) << ',' << csvNumber(sample.present.isNobody() ? NAN : lastInstability_) << ','
      << csvNumber(movementAt(settings_.movement, &MovementSummary::relativeSpeed, sample.second)) << ',' << csvNumber(atRange.spatialDependence.value());
  if (settings_.sampledSources) {
    out << ',';
    writeIntervalColumns(out, atRange.figures);
    out << ',' << csvNumber(movementAt(settings_.movement, &MovementSummary::relativeSpeedHalf, sample.second));
  }
  out << '\n';
}

std::string DynamicStatistics::nodeId(int node) const {
  const size_t at = static_cast<size_t>(node);
  return at < settings_.nodeIds.size() ? settings_.nodeIds[at] : std::to_string(node);
}

void DynamicStatistics::writeNodeRows() {
  std::ostream& out = files_[StatisticsFile::NodesCsv];
  for (size_t node = 0; node < neighbourSums_.size(); ++node) {
    const double samples = static_cast<double>(presentSamples_[node]);  // the samples it was present
    out << settings_.range.text << ',' << node << ',' << csvField(nodeId(static_cast<int>(node))) << ',';
    if (!settings_.nodeTypes.empty()) out << csvField(node < settings_.nodeTypes.size() ? settings_.nodeTypes[node] : "") << ',';
    out << dynamics_.nodeChanges()[node] << ','
        << csvNumber(neighbourSums_[node] / samples) << ',' << csvNumber(betweennessSums_[node] / samples) << ','
        << csvNumber(clusteringSums_[node] / samples) << '\n';
  }
}

// The count grid as CSV: the design's rows with commas between the counts.
void DynamicStatistics::writeCoverageTable() {
  std::ostringstream rows;
  coverage_.writeCounts(rows, "\n");
  const std::string grid = rows.str();  // "c c ... c \n" per row
  std::string csv;
  for (size_t k = 0; k < grid.size(); ++k) {
    if (grid[k] != ' ') {
      csv += grid[k];
    } else if (k + 1 < grid.size() && grid[k + 1] != '\n') {
      csv += ',';
    }
  }
  files_[StatisticsFile::CoverageCsv] << csv;
}

void DynamicStatistics::finish() {
  const double n = settings_.nodeCount;
  const double samples = static_cast<double>(samples_);
  writeLinksClosing();
  files_[StatisticsFile::Components]
      << "Percent of time with one component: "
      << formatNumber(static_cast<double>(oneComponentSamples_) / samples * 100) << "%.\n";

  std::ostream& coverage = files_[StatisticsFile::Coverage];
  coverage << "\nX-Axis: " << formatNumber(settings_.areaX) << " Y-Axis: "
           << formatNumber(settings_.areaY) << " X segment: " << formatNumber(coverage_.segmentX())
           << " Y segment: " << formatNumber(coverage_.segmentY()) << "\n";
  coverage << "Final Coverage Array: \n";
  coverage_.writeCounts(coverage, "\n");
  coverage << "\n";

  std::ostream& surface = files_[StatisticsFile::SurfaceGraph];
  writeCoverageTable();
  writeNodeRows();
  writeLinkTables();

  surface << "Matlab matrix code: [";
  coverage_.writeCounts(surface, ";");
  surface << "];\n";

  const bool anyInstability = instabilityLines_ > 0;
  files_[StatisticsFile::NeighbourhoodInstability]
      << "\nAverage neighbourhood instability is "
      << formatNumber(anyInstability ? instabilityTotal_ / n / static_cast<double>(instabilityLines_) : 0.0,
                      anyInstability ? kShortDigits : 6)
      << "\n";
  files_[StatisticsFile::ClusteringCoefficient]
      << "\nAverage clustering coefficient is "
      << formatNumber(clusteringTotal_ / n / samples, kShortDigits) << "\n";
  files_[StatisticsFile::Predictability]
      << formatNumberNoNegativeZero(movement_.predictability(settings_.runTime)) << "\n";
}

bool DynamicStatistics::wants(ContactFormat format) const {
  return std::find(settings_.contacts.begin(), settings_.contacts.end(), format) != settings_.contacts.end();
}

void DynamicStatistics::writeEdges(int second, const std::vector<Link>& links) {
  std::ostream& out = files_[StatisticsFile::ContactsEdges];
  const std::string t = settings_.clock.label(second);
  for (const Link& link : links) {
    out << settings_.range.text << ',' << t << ',' << link.from << ',' << link.to << ',' << csvField(nodeId(link.from)) << ','
        << csvField(nodeId(link.to)) << ',' << csvNumber(link.length) << '\n';
  }
}

// The contact files of the run's link periods, and the nodes' ids beside them.
void DynamicStatistics::writeContacts(const LinkPeriods& periods) {
  if (settings_.contacts.empty()) return;
  const std::vector<ContactPeriod> contacts = contactPeriods(periods, settings_.clock);
  if (wants(ContactFormat::One)) writeOneEvents(files_[StatisticsFile::ContactsOne], contacts);
  if (wants(ContactFormat::Ion)) writeIonPlan(files_[StatisticsFile::ContactsIon], contacts, settings_.contactSettings);
  if (wants(ContactFormat::Hdtn)) writeHdtnPlan(files_[StatisticsFile::ContactsHdtn], contacts, settings_.contactSettings);
  std::vector<std::string> ids;
  for (int node = 0; node < settings_.nodeCount; ++node) ids.push_back(nodeId(node));
  writeContactIds(files_[StatisticsFile::ContactIds], ids);
}

// links.csv, and the scenario's row of scenario.csv.
void DynamicStatistics::writeLinkTables() {
  const LinkPeriods periods = durations_.finish();
  writeContacts(periods);
  std::ostream& links = files_[StatisticsFile::LinksCsv];
  std::vector<double> durations;  // room for all at once: no second copy while it grows
  durations.reserve(periods.size());
  long long censored = 0, breaks = 0;
  for (const LinkPeriod& period : periods) {
    links << settings_.range.text << ',' << period.i << ',' << period.j << ',' << csvField(nodeId(period.i)) << ',' << csvField(nodeId(period.j)) << ','
          << settings_.clock.label(period.upSecond) << ',' << (period.downSecond ? settings_.clock.label(*period.downSecond) : "") << ','
          << csvNumber(period.duration) << ',' << (period.censored ? 1 : 0) << '\n';
    if (!period.censored) durations.push_back(period.duration);
    censored += period.censored ? 1 : 0;
    breaks += period.downSecond && !period.nodeLeft ? 1 : 0;
  }
  std::ostream& intercontacts = files_[StatisticsFile::IntercontactsCsv];
  std::vector<double> gaps;
  gaps.reserve(intercontactCount(periods));
  forEachIntercontact(periods, [&](const Intercontact& gap) {
    gaps.push_back(settings_.clock.seconds(gap.toSecond) - settings_.clock.seconds(gap.fromSecond));
    intercontacts << settings_.range.text << ',' << gap.i << ',' << gap.j << ',' << csvField(nodeId(gap.i)) << ',' << csvField(nodeId(gap.j)) << ','
                  << settings_.clock.label(gap.fromSecond) << ',' << settings_.clock.label(gap.toSecond) << ','
                  << csvNumber(gaps.back()) << '\n';
  });
  // Each break ends a link of two nodes; the minutes are those the samples cover, per node present.
  const double minutes = static_cast<double>(samples_) * settings_.interval / 60;
  const bool everyNode = presentNodeSamples_ == samples_ * settings_.nodeCount;
  const double breakRate = everyNode ? 2.0 * static_cast<double>(breaks) / settings_.nodeCount / minutes
                                     : 2.0 * static_cast<double>(breaks) / (static_cast<double>(presentNodeSamples_) * settings_.interval / 60);
  const MovementSummary none;
  const MovementSummary& movement = settings_.movement ? *settings_.movement : none;
  files_[StatisticsFile::ScenarioCsv]
      << settings_.range.text << ',' << periods.size() << ',' << csvNumber(sum(durations) / static_cast<double>(durations.size()))
      << ',' << csvNumber(median(durations)) << ',' << censored << ','
      << csvNumber(breakRate) << ','
      << csvNumber(movement.relativeSpeedMean.value()) << ',' << csvNumber(spatialDependence_.value()) << ','
      << csvNumber(movement.temporalDependence.value()) << ',' << csvNumber(movement.speed.value()) << ','
      << csvNumber(movement.still.value()) << ',' << csvNumber(settings_.duration) << ','
      << csvNumber(sum(gaps) / static_cast<double>(gaps.size())) << ',' << csvNumber(median(gaps)) << ','
      << csvNumber(movement.relativeSpeedNonZero.value()) << ',' << csvNumber(frameworkSpatial_.value()) << ','
      << csvNumber(movement.temporalNonZero.value()) << ',' << csvNumber(frameworkLinkDuration(periods)) << ','
      << csvNumber(connectedPairs_ / presentPairs_);
  if (journeys_) {
    journeys_->writeRows(files_[StatisticsFile::JourneysCsv], settings_.range.text);
    journeys_->writeDelays(files_[StatisticsFile::JourneyDelaysCsv], settings_.range.text);
    files_[StatisticsFile::ScenarioCsv] << ',' << csvNumber(journeys_->reachability()) << ',' << csvNumber(journeys_->meanDelay()) << ','
                                        << csvNumber(journeys_->temporalDiameter());
  }
  // A run without radio options states the disk's settings, so a study compares it with one that has them.
  files_[StatisticsFile::ScenarioCsv] << ',' << radioValues(settings_.radio ? *settings_.radio : RadioSettings{}) << '\n';
}

bool DynamicStatistics::writeSnapshot(const std::string& path, const SampleTopology& sample) {
  std::ostream* out = files_.stage(path);
  if (out) writeDotSnapshot(*out, sample.positions, sample.present, sample.ranges.front().links);
  return out != nullptr;
}
