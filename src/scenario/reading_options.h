// What a run says of its inputs where a file leaves it open.
#pragma once

#include <optional>

#include "scenario/point_spill.h"

// OPNET area limits in whole metres.
struct AreaLimits {
  int x = 0;
  int y = 0;
};

struct ReadingOptions {
  // The script read as the simulator runs it (exact timing): timed positions are events, a node
  // with events but no start is a node, heights and presence switches count. Otherwise the
  // one-second model's reading (which has none of them).
  bool followsSimulator = false;
  bool namesFaults = false;    // a flag run: an input's faults fail it, with their words
  std::optional<bool> geo;     // --geo / --no-geo: an FCD file's x and y are longitude and latitude, or metres
  std::optional<int> utmZone;  // --utm-zone: the zone geo positions are projected into (1 to 60)
  bool timeFromFirst = false;  // --time-origin first: the earliest reported time becomes 0
  // Reported positions: between two reports a node stays where it was (--between hold) rather than
  // moving straight; a node not reported for more than maxGap seconds is absent between the two
  // reports (--max-gap, tables and SUMO FCD); x and y are in units of scale metres (--scale).
  bool holdsBetween = false;
  std::optional<double> maxGap;
  double scale = 1;
  double timeUnit = 1;  // seconds per unit of a table's or The ONE's numeric times (--time-unit ms: 0.001)
  std::optional<AreaLimits> area;  // OPNET exports, which state none: the run's --area
  SpillPlace spill;                // where readers of reported positions spill, and past how many points
};
