// The radio a run asks for beyond one disk at its range: ranges by node type, an equipped share,
// roadside stations, heights and shadowing, as the flags give them. Nothing given: the disk, as
// every run before. Its model, words, columns and checks are topology/radio's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/position.h"

// A fixed node present for the whole run.
struct Station {
  std::string id;
  Position at;
  double z = 0;
  std::string type;              // "" without
  std::optional<double> range;   // its own range; else its type's, else the run's
};

struct RadioSettings {
  std::vector<std::pair<std::string, double>> rangeByType;  // --range-by-type, in the order given
  std::optional<double> equipped;                           // --equipped: the share of nodes equipped
  std::vector<Station> stations;                            // --stations
  std::string stationsFile;                                 // as given
  bool threeD = false;                                      // --3d
  std::optional<double> shadowingDb;                        // --shadowing
  double pathLossExponent = 3;                              // --path-loss-exponent
  std::uint64_t seed = 0;                                   // --seed

  bool given() const { return !rangeByType.empty() || equipped || !stationsFile.empty() || threeD || shadowingDb; }
};
