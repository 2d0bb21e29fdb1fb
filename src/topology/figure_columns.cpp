// One placement's figures as CSV fields.
#include "topology/figure_columns.h"

#include <cmath>

#include "core/csv.h"

void writeFigureColumns(std::ostream& out, long long nodes, std::size_t links, const TopologyFigures& f) {
  const double pairs = static_cast<double>(f.connectedPairs);
  // A single node has no pair to average paths over.
  const double noPairs = nodes < 2 ? std::nan("") : 0;
  out << nodes << ',' << links << ',' << csvNumber(f.averageNeighbours) << ',' << f.maxNeighbours << ','
      << f.components << ',' << csvNumber(f.averagePathHops + noPairs) << ',' << csvNumber(f.averagePathMetres + noPairs) << ','
      << csvNumber(static_cast<double>(f.pathHops) / pairs) << ','
      << csvNumber(static_cast<double>(f.pathMetres) / pairs) << ',';
  // Without a link there is no path, so no longest one.
  if (links > 0) out << f.diameterHops << ',' << f.diameterMetres;
  if (links == 0) out << ',';
}
