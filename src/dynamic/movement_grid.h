// Predictability: how nodes move between the cells of a 50 x 50 grid over the area, and the
// entropy-like value computed from those moves at the end of the analysis.
#pragma once

#include <cstdint>
#include <vector>

#include "topology/links.h"

class MovementGrid {
 public:
  static constexpr int kCells = 50;      // per axis
  static constexpr int kBlock = 11;      // displacements -6 .. +4 cells per axis
  static constexpr int kCentre = 6;      // index of "no displacement"

  MovementGrid(int nodeCount, double areaX, double areaY);

  // Records the node's cell at this sample and, except at the first sample, its move from the
  // cell of the previous sample. Displacements beyond the block are clamped to its edge.
  void record(int node, Position position, bool firstSample);

  // -(1/2500) times the sum over cells and diagonal displacements of ln(p) * p * stay / N, where
  // N is the moves out of the cell, stay those that stayed, p the displacement's share. Straight
  // moves (row or column of the centre) are left out; 0 when runTime is 0 or below.
  double predictability(double runTime) const;

 private:
  struct Cell {
    int column = 0;
    int row = 0;
  };
  Cell cellOf(Position position) const;

  double areaX_;
  double areaY_;
  std::vector<Cell> previous_;
  std::vector<std::int64_t> visits_;   // per cell: moves that start there
  std::vector<std::uint32_t> moves_;   // per cell: kBlock x kBlock displacement counts
};
