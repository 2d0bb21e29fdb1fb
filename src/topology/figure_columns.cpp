// One placement's figures as CSV fields.
#include "topology/figure_columns.h"

#include <cmath>
#include <string>

#include "core/csv.h"

void writeFigureColumns(std::ostream& out, long long nodes, std::size_t links, const TopologyFigures& f) {
  const double pairs = static_cast<double>(f.connectedPairs);
  // A single node has no pair to average paths over.
  const double noPairs = nodes < 2 ? std::nan("") : 0;
  const double hopsConnected = f.estimates ? f.estimates->hopsConnected : static_cast<double>(f.pathHops) / pairs;
  const double metresConnected = f.estimates ? f.estimates->metresConnected : static_cast<double>(f.pathMetres) / pairs;
  // Without a node there is no most, nor any mean over nodes.
  const std::string most = nodes > 0 ? std::to_string(f.maxNeighbours) : "";
  out << nodes << ',' << links << ',' << csvNumber(nodes > 0 ? f.averageNeighbours : NAN) << ',' << most << ','
      << f.components << ',' << csvNumber(f.averagePathHops + noPairs) << ',' << csvNumber(f.averagePathMetres + noPairs) << ','
      << csvNumber(hopsConnected) << ',' << csvNumber(metresConnected) << ',';
  // Without a link there is no path, so no longest one.
  if (links > 0) out << f.diameterHops << ',' << f.diameterMetres;
  if (links == 0) out << ',';
}

void writeIntervalColumns(std::ostream& out, const TopologyFigures& f) {
  if (!f.estimates) {
    out << ",,,,1";
    return;
  }
  const PathEstimates& e = *f.estimates;
  out << csvNumber(e.hopsHalf) << ',' << csvNumber(e.metresHalf) << ',' << csvNumber(e.hopsConnectedHalf) << ','
      << csvNumber(e.metresConnectedHalf) << ',' << (e.diametersExact ? 1 : 0);
}
