// The lines of the text statistics files.
#include "dynamic/step_files.h"

#include <cmath>

#include "core/number_text.h"

namespace {

// Writes the text files line by line as the replay goes, then the summaries that end them.
// record() takes the samples in order, with a state that already includes the sample, and adds up
// the clustering, the instability and the samples with one component. finish() turns those sums
// into averages, so it runs once, after the last record() and before the files are closed.
constexpr int kShortDigits = 3;  // the instability and clustering files
// An instability line names the second the window started at as its sample second minus this.
constexpr int kWindowStart = NeighbourhoodInstability::kWindow - 1;

// t, then every value after a blank, then the line end.
template <typename Values>
void writeValuesLine(std::ostream& out, const std::string& t, const Values& values, int digits) {
  // The caller may have begun the line already, as the instability lines do. Without values the
  // line holds t alone.
  out << t;
  for (const auto& value : values) out << ' ' << formatNumber(static_cast<double>(value), digits);
  out << '\n';
}

}  // namespace

StepFiles::StepFiles(const AnalysisSettings& settings, StatisticsFiles& files)
    : settings_(settings), files_(files), movement_(settings.nodeCount, settings.areaX, settings.areaY) {}

void StepFiles::record(const SampleTopology& sample, const RangeSample& atRange, const ReplayState& state) {
  const std::string t = settings_.clock.label(sample.second);
  const TopologyFigures& figures = atRange.figures;
  std::ostream& surface = files_[StatisticsFile::SurfaceGraph];
  for (const ReplayState::CrowdedCell& cell : state.crowdedCells()) {
    surface << "Error: Coords are " << cell.visit.row << ',' << cell.visit.column << ". Node is " << cell.node << ". Time is " << t
            << ". Value is " << cell.visit.count << ". \n";
  }
  // Without positions the loop does not start, as there may be none to index. Absent nodes are
  // skipped because their (0, 0) would count as a visit to the corner. The last argument is true
  // at the first sample only, so a node that comes later is never recorded with it.
  for (int node = 0; sample.hasPositions && node < state.nodeCount(); ++node) {
    if (sample.present.has(node)) movement_.record(node, state.inArea(sample.positions[static_cast<size_t>(node)]), state.samples() == 1);
  }
  writeTopologyLines(t, figures);
  // The first sample's links all count as added on its line, though not in the totals at the end.
  files_[StatisticsFile::Links] << t << ' ' << state.dynamics().addedAtSample() << ' ' << state.dynamics().brokenAtSample() << '\n';
  files_[StatisticsFile::Coverage] << t << ' ' << formatNumber(state.coverage().percent()) << '\n';
  writeInstabilityLines(sample.second, t, state);
  writeValuesLine(files_[StatisticsFile::ClusteringCoefficient], t, figures.clustering, kShortDigits);
  // A sum over the nodes, divided by nodes and samples only in finish().
  clusteringTotal_ += state.clusteringSum();
  files_[StatisticsFile::AverageClustering] << t << ' ' << formatNumber(state.clusteringMean(), kShortDigits) << '\n';
  if (figures.components == 1) ++oneComponentSamples_;
}

void StepFiles::writeTopologyLines(const std::string& t, const TopologyFigures& figures) {
  files_[StatisticsFile::AverageNeighbours] << t << ' ' << formatNumber(figures.averageNeighbours) << '\n';
  std::ostream& most = files_[StatisticsFile::MostNeighbours];
  most << t;
  // With nodes 0 and 1 linked at second 0 and node 2 alone, the line is "0 0 1 (1)": the time, the
  // nodes with the most neighbours, and how many they have.
  for (int node : figures.mostNeighbours) most << ' ' << node;
  most << " (" << figures.maxNeighbours << ")\n";
  files_[StatisticsFile::AveragePathLength] << t << ' ' << formatNumber(figures.averagePathHops) << ' '
                                            << formatNumber(figures.averagePathMetres) << '\n';
  files_[StatisticsFile::Diameter] << t << ' ' << figures.diameterHops << ' ' << figures.diameterMetres << '\n';
  files_[StatisticsFile::Components] << t << ' ' << figures.components << '\n';
  // The digits are given because writeValuesLine has no default for them.
  writeValuesLine(files_[StatisticsFile::NodeCentrality], t, figures.centralNodes, 6);
}

void StepFiles::writeInstabilityLines(int second, const std::string& t, const ReplayState& state) {
  const std::optional<ReplayState::InstabilityWindow>& window = state.instabilityWindow();
  // A sample without a window adds neither a line nor a count, so the final average covers only
  // the windows written.
  if (!window) return;
  instabilityTotal_ += window->total;
  ++instabilityLines_;
  std::ostream& lines = files_[StatisticsFile::NeighbourhoodInstability];
  // With a window of 10 samples, as the layout "t - 9, t" has it, the line of second 12 starts at
  // 3.
  const std::string start = settings_.clock.label(second - kWindowStart);
  lines << start << ' ';
  // Completes the line begun above: start, t, then a sum per node.
  writeValuesLine(lines, t, window->sums, kShortDigits);
  // The window's total shared among all nodes: 6 over 3 nodes gives 2.
  files_[StatisticsFile::AverageInstability] << start << ' ' << t << ' '
                                             << formatNumber(window->total / state.nodeCount(), kShortDigits) << '\n';
}

void StepFiles::writeLinksClosing(const ReplayState& state) {
  const LinkDynamics& dynamics = state.dynamics();
  std::ostream& out = files_[StatisticsFile::Links];
  out << "Total added links: " << dynamics.totalAdded() << "\nTotal broken links: " << dynamics.totalBroken() << "\n";
  // Per second of run time, not per sample: one link added over samples 0, 1 and 2 of a 2 second
  // run gives 0.5.
  out << "Average links added per sec: " << formatNumber(static_cast<double>(dynamics.totalAdded()) / settings_.runTime)
      << "\nAverage links broken per sec: " << formatNumber(static_cast<double>(dynamics.totalBroken()) / settings_.runTime) << "\n";
  // A change counts at both of its ends, so one link added and one broken make 4, the sum of the
  // nodes' counts below.
  out << "\nLink Changes: " << dynamics.linkChanges() << "\n";
  out << "\nNode\t\t| Link Changes\n";
  for (size_t node = 0; node < dynamics.nodeChanges().size(); ++node) out << node << "\t\t| " << dynamics.nodeChanges()[node] << "\n";
}

// Needs at least one node and one recorded sample, since the averages divide by both.
void StepFiles::finish(const ReplayState& state) {
  const double n = state.nodeCount();
  const double samples = static_cast<double>(state.samples());
  writeLinksClosing(state);
  // One sample of three with a single component gives 33.3333%.
  files_[StatisticsFile::Components] << "Percent of time with one component: "
                                     << formatNumber(static_cast<double>(oneComponentSamples_) / samples * 100) << "%.\n";
  const CoverageGrid& coverage = state.coverage();
  std::ostream& out = files_[StatisticsFile::Coverage];
  out << "\nX-Axis: " << formatNumber(settings_.areaX) << " Y-Axis: " << formatNumber(settings_.areaY)
      << " X segment: " << formatNumber(coverage.segmentX()) << " Y segment: " << formatNumber(coverage.segmentY()) << "\n";
  out << "Final Coverage Array: \n";
  coverage.writeCounts(out, "\n");
  out << "\n";
  std::ostream& surface = files_[StatisticsFile::SurfaceGraph];
  surface << "Matlab matrix code: [";
  // The same counts as in the coverage file, with semicolons for line ends, so that the matrix can
  // be pasted as one expression.
  coverage.writeCounts(surface, ";");
  surface << "];\n";
  // Without any window the average is written as 0 instead of dividing zero by zero.
  const bool anyInstability = instabilityLines_ > 0;
  files_[StatisticsFile::NeighbourhoodInstability]
      << "\nAverage neighbourhood instability is "
      << formatNumber(anyInstability ? instabilityTotal_ / n / static_cast<double>(instabilityLines_) : 0.0, anyInstability ? kShortDigits : 6)
      << "\n";
  // The mean over every node and every sample; a node absent for a while still counts in n.
  files_[StatisticsFile::ClusteringCoefficient] << "\nAverage clustering coefficient is "
                                                << formatNumber(clusteringTotal_ / n / samples, kShortDigits) << "\n";
  // The file's only line: record() has fed movement_ all along, and the result needs the whole
  // run. The formatter keeps a tiny negative value from showing as "-0".
  files_[StatisticsFile::Predictability] << formatNumberNoNegativeZero(movement_.predictability(settings_.runTime)) << "\n";
}
