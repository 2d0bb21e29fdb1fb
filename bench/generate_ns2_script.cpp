// Writes a seeded random-waypoint ns-2 movement script, as setdest writes them:
//   generate_ns2_script NODES SECONDS AREA_X AREA_Y SEED > script.txt
// Nodes start at uniform positions and walk to uniform destinations at 1 to 20 m/s, pausing up
// to 10 s between legs; every leg is one setdest event.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: generate_ns2_script NODES SECONDS AREA_X AREA_Y SEED\n");
    return 2;
  }
  const int nodes = std::atoi(argv[1]);
  const double seconds = std::atof(argv[2]), areaX = std::atof(argv[3]), areaY = std::atof(argv[4]);
  std::mt19937_64 random(static_cast<unsigned>(std::atoi(argv[5])));
  std::uniform_real_distribution<double> x(0, areaX), y(0, areaY), speed(1, 20), pause(0, 10);
  std::printf("# nodes: %d, max time: %.1f, max x: %.2f, max y: %.2f\n", nodes, seconds, areaX, areaY);
  for (int i = 0; i < nodes; ++i) {
    double at = 0, px = x(random), py = y(random);
    std::printf("$node_(%d) set X_ %.12f\n$node_(%d) set Y_ %.12f\n$node_(%d) set Z_ 0.000000000000\n",
                i, px, i, py, i);
    while (at < seconds) {
      const double dx = x(random), dy = y(random), v = speed(random);
      std::printf("$ns_ at %.12f \"$node_(%d) setdest %.12f %.12f %.12f\"\n", at, i, dx, dy, v);
      at += std::hypot(dx - px, dy - py) / v + pause(random);
      px = dx;
      py = dy;
    }
  }
  return 0;
}
