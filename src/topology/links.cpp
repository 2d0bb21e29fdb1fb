// The link test over all node pairs.
#include "topology/links.h"

#include <cmath>

std::vector<Link> linksInRange(const std::vector<Position>& positions, double range) {
  std::vector<Link> links;
  const int n = static_cast<int>(positions.size());
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      const double dx = positions[j].x - positions[i].x;
      const double dy = positions[j].y - positions[i].y;
      const double distance = std::sqrt(dx * dx + dy * dy);
      if (range >= distance) links.push_back({i, j, distance});
    }
  }
  return links;
}
