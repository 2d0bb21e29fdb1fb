// The link test: over all node pairs for a few nodes, through a grid of range-sized cells for
// many. Both give the same links in the same order with the same lengths.
#include "topology/links.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace {

// Below this many nodes every pair is tested: the grid would cost more than it saves.
constexpr size_t kGridFrom = 128;
// A grid of more cells than this is not laid (far-flung nodes): every pair is tested then.
constexpr double kMostCells = 1e12;

// The pair's link when the nodes are in range, computed as for every pair.
void addIfInRange(const std::vector<Position>& positions, int i, int j, double range, std::vector<Link>& links) {
  const double dx = positions[static_cast<size_t>(j)].x - positions[static_cast<size_t>(i)].x;
  const double dy = positions[static_cast<size_t>(j)].y - positions[static_cast<size_t>(i)].y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (range >= distance) links.push_back({i, j, distance});
}

struct Grid {
  double minX = 0, minY = 0, side = 0;
  std::int64_t columns = 0, rows = 0;
  std::vector<std::int64_t> cellOf;  // per node
  std::vector<int> byCell;           // nodes sorted by cell, then index
  std::vector<std::int64_t> sortedCells;
};

// Lays a grid whose cells are a little wider than the range, so a link never spans more than
// one cell boundary on each axis whatever the rounding; false when it cannot (or should not).
bool layGrid(const std::vector<Position>& positions, double range, Grid& grid) {
  if (!(range > 0) || !std::isfinite(range)) return false;
  double maxX = -INFINITY, maxY = -INFINITY;
  grid.minX = INFINITY;
  grid.minY = INFINITY;
  for (const Position& p : positions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    grid.minX = std::min(grid.minX, p.x);
    grid.minY = std::min(grid.minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  grid.side = range * (1 + 1e-9);
  const double columns = std::floor((maxX - grid.minX) / grid.side) + 1;
  const double rows = std::floor((maxY - grid.minY) / grid.side) + 1;
  if (!(columns * rows <= kMostCells)) return false;
  grid.columns = static_cast<std::int64_t>(columns);
  grid.rows = static_cast<std::int64_t>(rows);
  const size_t n = positions.size();
  grid.cellOf.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const auto column = static_cast<std::int64_t>(std::floor((positions[k].x - grid.minX) / grid.side));
    const auto row = static_cast<std::int64_t>(std::floor((positions[k].y - grid.minY) / grid.side));
    grid.cellOf[k] = row * grid.columns + column;
  }
  grid.byCell.resize(n);
  std::iota(grid.byCell.begin(), grid.byCell.end(), 0);
  std::sort(grid.byCell.begin(), grid.byCell.end(), [&](int a, int b) {
    const std::int64_t ca = grid.cellOf[static_cast<size_t>(a)], cb = grid.cellOf[static_cast<size_t>(b)];
    return ca != cb ? ca < cb : a < b;
  });
  grid.sortedCells.resize(n);
  for (size_t k = 0; k < n; ++k) grid.sortedCells[k] = grid.cellOf[static_cast<size_t>(grid.byCell[k])];
  return true;
}

std::vector<Link> throughGrid(const std::vector<Position>& positions, double range, const Grid& grid) {
  std::vector<Link> links;
  std::vector<int> candidates;
  const int n = static_cast<int>(positions.size());
  for (int i = 0; i + 1 < n; ++i) {
    const std::int64_t cell = grid.cellOf[static_cast<size_t>(i)];
    const std::int64_t row = cell / grid.columns, column = cell % grid.columns;
    candidates.clear();
    for (std::int64_t r = std::max<std::int64_t>(row - 1, 0); r <= std::min(row + 1, grid.rows - 1); ++r) {
      for (std::int64_t c = std::max<std::int64_t>(column - 1, 0); c <= std::min(column + 1, grid.columns - 1); ++c) {
        const auto [first, last] = std::equal_range(grid.sortedCells.begin(), grid.sortedCells.end(), r * grid.columns + c);
        for (auto at = first; at != last; ++at) {
          const int j = grid.byCell[static_cast<size_t>(at - grid.sortedCells.begin())];
          if (j > i) candidates.push_back(j);
        }
      }
    }
    std::sort(candidates.begin(), candidates.end());
    for (int j : candidates) addIfInRange(positions, i, j, range, links);
  }
  return links;
}

}  // namespace

void forEachPairWithin(const std::vector<Position>& positions, double reach, const std::function<void(int, int)>& visit) {
  const int n = static_cast<int>(positions.size());
  const double square = reach * reach;
  const auto near = [&](int i, int j) {
    const double dx = positions[static_cast<size_t>(j)].x - positions[static_cast<size_t>(i)].x;
    const double dy = positions[static_cast<size_t>(j)].y - positions[static_cast<size_t>(i)].y;
    return dx * dx + dy * dy <= square;
  };
  Grid grid;
  if (positions.size() < kGridFrom || !layGrid(positions, reach, grid)) {
    for (int i = 0; i + 1 < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (near(i, j)) visit(i, j);
      }
    }
    return;
  }
  for (int i = 0; i + 1 < n; ++i) {
    const std::int64_t cell = grid.cellOf[static_cast<size_t>(i)];
    const std::int64_t row = cell / grid.columns, column = cell % grid.columns;
    for (std::int64_t r = std::max<std::int64_t>(row - 1, 0); r <= std::min(row + 1, grid.rows - 1); ++r) {
      for (std::int64_t c = std::max<std::int64_t>(column - 1, 0); c <= std::min(column + 1, grid.columns - 1); ++c) {
        const auto [first, last] = std::equal_range(grid.sortedCells.begin(), grid.sortedCells.end(), r * grid.columns + c);
        for (auto at = first; at != last; ++at) {
          const int j = grid.byCell[static_cast<size_t>(at - grid.sortedCells.begin())];
          if (j > i && near(i, j)) visit(i, j);
        }
      }
    }
  }
}

std::vector<Link> linksOverAllPairs(const std::vector<Position>& positions, double range) {
  std::vector<Link> links;
  const int n = static_cast<int>(positions.size());
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) addIfInRange(positions, i, j, range, links);
  }
  return links;
}

std::vector<Link> linksInRange(const std::vector<Position>& positions, double range) {
  Grid grid;
  if (positions.size() < kGridFrom || !layGrid(positions, range, grid)) return linksOverAllPairs(positions, range);
  return throughGrid(positions, range, grid);
}
