// What a run says of its inputs where a file leaves it open.
#pragma once

#include <optional>

struct ReadingOptions {
  std::optional<bool> geo;     // --geo / --no-geo: an FCD file's x and y are longitude and latitude, or metres
  std::optional<int> utmZone;  // --utm-zone: the zone geo positions are projected into (1 to 60)
  bool timeFromFirst = false;  // --time-origin first: the earliest reported time becomes 0
};
