// The radio a run asks for beyond one disk at its range: ranges by node type, an equipped share,
// roadside stations, heights and shadowing. Nothing given: the disk, as every run before.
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

// Why --range-by-type does not fit the nodes' types (one per node, "" without) and the stations';
// empty when every type it names is held.
std::optional<std::string> typeProblem(const std::vector<std::string>& nodeTypes, const RadioSettings& radio);

// Why the stations cannot join nodes of these ids (a station with a node's id, or two stations of
// one id, would be two nodes of one id in every table); empty when they can.
std::optional<std::string> stationIdProblem(const std::vector<Station>& stations, const std::vector<std::string>& nodeIds);

// How many ranges away shadowing still draws a pair (1 without shadowing); not finite when the
// path loss exponent is too small for the deviation.
double shadowingReach(const RadioSettings& radio);

// The run log's line on the radio ("Radio: ..."), for a run that gives any of it.
std::string radioLogLine(const RadioSettings& radio);
// The columns a table gains when a run gives any radio option, and a row's values: the ranges by
// type ("bus=400;truck=300"), the equipped share (1: every node), the stations' count, "2d" or
// "3d", the shadowing in dB (0: the disk), its path loss exponent and the seed (these two only
// where they count).
inline constexpr const char* kRadioColumns = "range_by_type,equipped,stations,distance,shadowing_db,path_loss_exponent,seed";
std::string radioValues(const RadioSettings& radio);
// The radio columns' names, and whether a table's column is one of them (a setting, not a figure).
std::vector<std::string> radioColumns();
bool isRadioColumn(const std::string& column);
