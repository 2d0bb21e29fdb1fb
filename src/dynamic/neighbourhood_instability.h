// Neighbourhood instability: per node, link changes relative to the neighbour count over the
// last ten samples.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

class NeighbourhoodInstability {
 public:
  static constexpr int kWindow = 10;

  explicit NeighbourhoodInstability(int nodeCount);

  // The node's value for this sample: its link changes since the previous sample over its
  // neighbour count, 0 without neighbours.
  void sample(int node, int changes, int neighbours);
  // Moves to the next slot once every node has its value for the sample.
  void advance();

  // True from the tenth sample on: the window holds ten samples.
  bool isFull() const { return full_; }
  // Per node: 0 + the window's ten values in slot order.
  std::vector<double> windowSums() const;

 private:
  std::vector<std::array<double, kWindow>> ring_;
  int index_ = 0;
  bool full_ = false;
};
