// Movement cells and the predictability value.
#include "dynamic/movement_grid.h"

#include <algorithm>
#include <cmath>

#include "dynamic/grid_cell.h"

namespace {
// Counts moves between grid cells and condenses them into one value. record() books each move
// under the cell it started from: visits_ counts the departures, and moves_ holds a block of
// counters per cell, indexed by row and column displacement. predictability() then sums over all
// blocks.
constexpr int kCellCount = MovementGrid::kCells * MovementGrid::kCells;
constexpr int kBlockSize = MovementGrid::kBlock * MovementGrid::kBlock;

// Shifts a displacement so that 0 lands on kCentre; longer moves fall on the block's edge.
int blockIndex(int displacement) {
  return std::clamp(displacement + MovementGrid::kCentre, 0, MovementGrid::kBlock - 1);
}
}  // namespace

MovementGrid::MovementGrid(int nodeCount, double areaX, double areaY)
    : areaX_(areaX),
      areaY_(areaY),
      previous_(static_cast<size_t>(nodeCount)),
      visits_(kCellCount, 0),
      moves_(static_cast<size_t>(kCellCount) * kBlockSize, 0) {}

MovementGrid::Cell MovementGrid::cellOf(Position position) const {
  return {gridCell(position.x, areaX_, kCells), gridCell(position.y, areaY_, kCells)};
}

void MovementGrid::record(int node, Position position, bool firstSample) {
  const Cell cell = cellOf(position);
  Cell& previous = previous_[static_cast<size_t>(node)];
  // The first sample has no earlier cell and only sets previous.
  if (!firstSample) {
    const int start = previous.row * kCells + previous.column;
    visits_[static_cast<size_t>(start)] += 1;
    const int l = blockIndex(cell.row - previous.row);
    const int m = blockIndex(cell.column - previous.column);
    moves_[static_cast<size_t>(start) * kBlockSize + static_cast<size_t>(kBlock * l + m)] += 1;
  }
  previous = cell;
}

double MovementGrid::predictability(double runTime) const {
  double sum = 0;
  if (runTime > 0) {
    for (int a = 0; a < kCellCount; ++a) {
      const std::uint32_t* block = &moves_[static_cast<size_t>(a) * kBlockSize];
      const double visits = static_cast<double>(visits_[static_cast<size_t>(a)]);
      const double stay = block[kBlock * kCentre + kCentre];
      for (int l = 0; l < kBlock; ++l) {
        for (int m = 0; m < kBlock; ++m) {
          const std::uint32_t k = block[kBlock * l + m];
          // Skipping k == 0 avoids log(0) and also ensures that visits is above 0 for the
          // divisions below.
          if (l == kCentre || m == kCentre || k == 0) continue;
          const double p = k / visits;
          // With 4 visits, 2 stays and one diagonal move, p is 0.25 and the term is ln(0.25) *
          // 0.125, about -0.173.
          sum += std::log(p) * (p * stay / visits);
        }
      }
    }
  }
  // Averages over all cells, unvisited ones included. A sum of 0 comes out as negative zero.
  return sum / kCellCount * (-1);
}
