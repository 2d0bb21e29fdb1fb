// Writes a seeded random-waypoint position trace for operation "2":
//   generate_trace NODES SECONDS AREA_X AREA_Y RANGE SEED FOLDER NAME
// gives FOLDER/NAME output/NAME_out.txt. Nodes start at uniform positions, walk to uniform
// destinations at 1 to 20 m/s and pause up to 10 s between legs; one record per second.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace {

// destX, destY and speed describe the current leg; pause is the number of seconds still to wait
// before that leg starts, so a walker with pause above zero stands still at x, y.
struct Walker {
  double x, y, destX, destY, speed, pause;
};

// One engine serves all walkers, so the order of calls is part of the result: the same seed gives
// the same trace only if start and step are called in the same order.
class Waypoints {
 public:
  Waypoints(double areaX, double areaY, unsigned seed)
      : random_(seed), x_(0, areaX), y_(0, areaY), speed_(1, 20), pause_(0, 10) {}

  Walker start() {
    // Braced initialisers are evaluated left to right, so x is drawn before y.
    Walker w{x_(random_), y_(random_), 0, 0, 0, 0};
    nextLeg(w);
    return w;
  }

  // Advances the walker by one second.
  void step(Walker& w) {
    // left is the part of the second not yet spent. With 0.4 s of pause, speed 10 and a
    // destination 3 away, the pause takes 0.4 s, the walk 0.3 s, and the last 0.3 s go to the new
    // pause.
    double left = 1;
    while (left > 0) {
      if (w.pause > 0) {
        const double used = std::min(w.pause, left);
        w.pause -= used;
        left -= used;
        continue;
      }
      const double dx = w.destX - w.x, dy = w.destY - w.y;
      const double distance = std::hypot(dx, dy);
      const double reach = w.speed * left;
      // The strict test also sends a distance of zero to the arrival branch, so the divisions by
      // distance below never see zero.
      if (reach < distance) {
        w.x += dx / distance * reach;
        w.y += dy / distance * reach;
        return;
      }
      w.x = w.destX;
      w.y = w.destY;
      left -= distance / w.speed;
      w.pause = pause_(random_);
      // The next leg is drawn on arrival, but the pause test at the top of the loop holds the
      // walker until its wait is over.
      nextLeg(w);
    }
  }

 private:
  void nextLeg(Walker& w) {
    w.destX = x_(random_);
    w.destY = y_(random_);
    w.speed = speed_(random_);
  }

  std::mt19937_64 random_;
  std::uniform_real_distribution<double> x_, y_, speed_, pause_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9) {
    std::cerr << "usage: generate_trace NODES SECONDS AREA_X AREA_Y RANGE SEED FOLDER NAME\n";
    return 2;
  }
  const int nodes = std::atoi(argv[1]), seconds = std::atoi(argv[2]);
  const double areaX = std::atof(argv[3]), areaY = std::atof(argv[4]);
  const int range = std::atoi(argv[5]);
  const std::string name = argv[8];
  const std::filesystem::path folder = std::filesystem::path(argv[7]) / (name + " output");
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / (name + "_out.txt");
  std::ofstream out(path);

  Waypoints waypoints(areaX, areaY, static_cast<unsigned>(std::atoi(argv[6])));
  std::vector<Walker> walkers;
  for (int i = 0; i < nodes; ++i) walkers.push_back(waypoints.start());
  out << name << ".txt\n" << nodes << " 1 " << range << " " << formatNumber(areaX) << " "
      << formatNumber(areaY) << " 0\n";
  for (int i = 0; i < nodes; ++i) {
    for (int step = 1; step <= seconds; ++step) {
      // Stepping before writing makes record 1 the position after the first second; the start
      // position itself is not written.
      waypoints.step(walkers[static_cast<size_t>(i)]);
      out << i << " " << step << " " << formatNumber(walkers[static_cast<size_t>(i)].x) << " "
          << formatNumber(walkers[static_cast<size_t>(i)].y) << "\n";
    }
    out << "Node " << i << " has reached its destination.\n\n";
  }
  out << "#\n" << seconds;
  std::cout << path.string() << "\n";
  return out ? 0 : 1;
}
