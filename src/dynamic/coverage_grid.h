// Coverage: how often nodes stood in each cell of a 100 x 100 grid over the area.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "topology/links.h"

class CoverageGrid {
 public:
  static constexpr int kCells = 100;          // per axis
  static constexpr std::uint32_t kWarnAbove = 10000;

  CoverageGrid(double areaX, double areaY);

  struct Visit {
    int row = 0;
    int column = 0;
    std::uint32_t count = 0;  // the cell's count after this visit
  };
  // Counts one node standing in the position's cell (border cells for positions outside).
  Visit add(Position position);

  // Share of cells visited so far, in percent.
  double percent() const;

  double segmentX() const { return areaX_ / kCells; }
  double segmentY() const { return areaY_ / kCells; }

  // Rows 0 to 99, each count followed by a blank; each row then followed by rowEnd.
  void writeCounts(std::ostream& out, const char* rowEnd) const;

 private:
  double areaX_;
  double areaY_;
  std::vector<std::uint32_t> counts_;
  int visitedCells_ = 0;
};
