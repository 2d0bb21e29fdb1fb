// The coverage grid's counts and percentage.
#include "dynamic/coverage_grid.h"

#include "dynamic/grid_cell.h"

// Counts visits per cell in one row-major array and keeps a running number of visited cells beside
// it, so percent needs no scan over the grid.
CoverageGrid::CoverageGrid(double areaX, double areaY)
    : areaX_(areaX), areaY_(areaY), counts_(static_cast<size_t>(kCells) * kCells, 0) {}

CoverageGrid::Visit CoverageGrid::add(Position position) {
  Visit visit;
  visit.column = gridCell(position.x, areaX_, kCells);
  visit.row = gridCell(position.y, areaY_, kCells);
  std::uint32_t& count = counts_[static_cast<size_t>(visit.row) * kCells + static_cast<size_t>(visit.column)];
  // Tested before the increment, so a cell's later visits leave visitedCells_ alone.
  if (count == 0) ++visitedCells_;
  visit.count = ++count;
  return visit;
}

double CoverageGrid::percent() const {
  // 250 visited cells of 10000 give 2.5.
  return static_cast<double>(visitedCells_) / (kCells * kCells) * 100;
}

void CoverageGrid::writeCounts(std::ostream& out, const char* rowEnd) const {
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      out << counts_[static_cast<size_t>(row) * kCells + static_cast<size_t>(column)] << ' ';
    }
    out << rowEnd;
  }
}
