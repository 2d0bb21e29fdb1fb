// Links from wlan groups.
#include "static/static_links.h"

#include <cmath>

// Links every pair within a wlan group once, from the earlier member to the later, so a group of 4
// gives 6 links and a group of one gives none.
std::vector<Link> wlanLinks(const StaticPlacement& placement) {
  std::vector<Link> links;
  for (const std::vector<int>& group : placement.wlanGroups) {
    for (size_t a = 0; a < group.size(); ++a) {
      for (size_t b = a + 1; b < group.size(); ++b) {
        const Position& p = placement.positions[static_cast<size_t>(group[a])];
        const Position& q = placement.positions[static_cast<size_t>(group[b])];
        const double dx = q.x - p.x, dy = q.y - p.y;
        links.push_back({group[a], group[b], std::trunc(std::sqrt(dx * dx + dy * dy))});
      }
    }
  }
  return links;
}
