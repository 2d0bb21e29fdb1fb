// A reported position of one node.
#pragma once

struct TrackPoint {
  double t = 0;
  double x = 0;
  double y = 0;
  double z = 0;  // height, where the input gives one
};
