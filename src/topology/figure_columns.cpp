// One placement's figures as CSV fields.
#include "topology/figure_columns.h"

#include "core/csv.h"

void writeFigureColumns(std::ostream& out, long long nodes, std::size_t links, const TopologyFigures& f) {
  const double pairs = static_cast<double>(f.connectedPairs);
  out << nodes << ',' << links << ',' << csvNumber(f.averageNeighbours) << ',' << f.maxNeighbours << ','
      << f.components << ',' << csvNumber(f.averagePathHops) << ',' << csvNumber(f.averagePathMetres) << ','
      << csvNumber(static_cast<double>(f.pathHops) / pairs) << ','
      << csvNumber(static_cast<double>(f.pathMetres) / pairs) << ',' << f.diameterHops << ',' << f.diameterMetres;
}
