// Grid cell of a coordinate, clamped to the grid.
#include "dynamic/grid_cell.h"

#include <cmath>

int gridCell(double coordinate, double areaSize, int cells) {
  const double segment = areaSize / cells;
  if (!(segment > 0) || !std::isfinite(segment)) return 0;
  const double cell = coordinate / segment;
  if (!(cell >= 0)) return 0;  // negative or not a number
  if (cell >= cells) return cells - 1;
  return static_cast<int>(cell);
}
