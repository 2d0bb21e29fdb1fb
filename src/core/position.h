// Where a node stands, in metres: the value every scenario reader produces and every stage reads.
#pragma once

struct Position {
  double x = 0;
  double y = 0;
};
