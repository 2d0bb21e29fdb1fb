// The coverage grid, the movement grid and the cell of a position.
#include <gtest/gtest.h>

#include <sstream>

#include "core/number_text.h"
#include "dynamic/coverage_grid.h"
#include "dynamic/grid_cell.h"
#include "dynamic/movement_grid.h"

TEST(GridCell, TruncatesAndClampsToTheGrid) {
  const struct {
    double coordinate, area;
    int cell;
  } cases[] = {
      {0, 1000, 0},     {9.99, 1000, 0}, {10, 1000, 1},  {999.9, 1000, 99}, {1000, 1000, 99},
      {5000, 1000, 99}, {-3, 1000, 0},   {-20, 1000, 0}, {500, 0, 0},      {500, -10, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(gridCell(c.coordinate, c.area, 100), c.cell) << c.coordinate << " " << c.area;
}

TEST(CoverageGrid, CountsCellsAndPercentOfCellsVisited) {
  CoverageGrid grid(1000, 500);
  EXPECT_EQ(grid.add({0, 0}).count, 1u);
  const CoverageGrid::Visit visit = grid.add({15, 12});  // column 1, row 2
  EXPECT_EQ(visit.row, 2);
  EXPECT_EQ(visit.column, 1);
  EXPECT_EQ(grid.add({1, 1}).count, 2u);
  EXPECT_EQ(formatNumber(grid.percent()), "0.02");
  EXPECT_EQ(grid.segmentY(), 5);
  std::ostringstream rows;
  grid.writeCounts(rows, ";");
  EXPECT_EQ(rows.str().substr(0, 6), "2 0 0 ");
  EXPECT_EQ(rows.str().size(), 100u * (100 * 2 + 1));
}

TEST(MovementGrid, OnlyDiagonalMovesArePredictable) {
  // One-metre cells. The node stays once, then moves one cell diagonally: from cell 0, N = 2,
  // stay = 1, p = 1/2, so the value is -ln(0.5) * 0.25 / 2500.
  MovementGrid grid(1, 50, 50);
  grid.record(0, {0.5, 0.5}, true);
  grid.record(0, {0.5, 0.5}, false);
  grid.record(0, {1.5, 1.5}, false);
  EXPECT_EQ(formatNumber(grid.predictability(10)), "6.93147e-05");
  EXPECT_EQ(grid.predictability(0), 0);

  MovementGrid straight(1, 50, 50);
  straight.record(0, {0.5, 0.5}, true);
  for (double x : {0.5, 1.5, 2.5}) straight.record(0, {x, 0.5}, false);
  EXPECT_EQ(formatNumberNoNegativeZero(straight.predictability(10)), "0");
}

TEST(MovementGrid, FarMovesAreClampedToTheBlockEdge) {
  MovementGrid grid(1, 50, 50);
  grid.record(0, {0.5, 0.5}, true);
  grid.record(0, {0.5, 0.5}, false);
  grid.record(0, {40.5, 40.5}, false);  // 40 cells each way: counted at the block's corner
  EXPECT_EQ(formatNumber(grid.predictability(10)), "6.93147e-05");
}

TEST(MovementGrid, TheFirstSampleRecordsNoMove) {
  MovementGrid grid(1, 50, 50);
  grid.record(0, {30.5, 30.5}, true);  // no phantom move from cell 0
  grid.record(0, {30.5, 30.5}, false);
  grid.record(0, {31.5, 31.5}, false);
  EXPECT_EQ(formatNumber(grid.predictability(10)), "6.93147e-05");
}
