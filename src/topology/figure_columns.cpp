// One placement's figures as CSV fields.
#include "topology/figure_columns.h"

#include <cmath>
#include <string>

#include "core/csv.h"

void writeFigureColumns(std::ostream& out, long long nodes, std::size_t links, const TopologyFigures& f, bool metres) {
  const double pairs = static_cast<double>(f.connectedPairs);
  // A single node has no pair to average paths over.
  const double noPairs = nodes < 2 ? std::nan("") : 0;
  const double hopsConnected = f.estimates ? f.estimates->hopsConnected : static_cast<double>(f.pathHops) / pairs;
  const double metresConnected = f.estimates ? f.estimates->metresConnected : static_cast<double>(f.pathMetres) / pairs;
  // Without a node there is no most, nor any mean over nodes.
  const std::string most = nodes > 0 ? std::to_string(f.maxNeighbours) : "";
  out << nodes << ',' << links << ',' << csvNumber(nodes > 0 ? f.averageNeighbours : NAN) << ',' << most << ','
      << f.components << ',' << csvNumber(f.averagePathHops + noPairs) << ',' << csvNumber(metres ? f.averagePathMetres + noPairs : NAN)
      << ',' << csvNumber(hopsConnected) << ',' << csvNumber(metres ? metresConnected : NAN) << ',';
  // Without a link there is no path, so no longest one.
  if (links > 0) out << f.diameterHops << ',' << (metres ? std::to_string(f.diameterMetres) : "");
  if (links == 0) out << ',';
}

void writeIntervalColumns(std::ostream& out, const TopologyFigures& f, bool metres) {
  if (!f.estimates) {
    out << ",,,,1";
    return;
  }
  const PathEstimates& e = *f.estimates;
  out << csvNumber(e.hopsHalf) << ',' << csvNumber(metres ? e.metresHalf : NAN) << ',' << csvNumber(e.hopsConnectedHalf) << ','
      << csvNumber(metres ? e.metresConnectedHalf : NAN) << ',' << (e.diametersExact ? 1 : 0);
}
