// Radio beyond one disk: a range per node type, heights, and log-normal shadowing. A run without
// any of them links by the disk (linksInRange), whose test this never replaces.
//
// Two nodes are linked when their distance d (in the plane, or in space with heights) is at most
// r, the smaller of their two ranges (both hear each other). With shadowing of sigma dB and path
// loss exponent a, a pair is linked when 10 a log10(d / r) + X <= 0, X normal with mean 0 and
// deviation sigma, drawn per unordered pair and sample from the seed, the two nodes' keys and the
// sample alone; pairs farther than shadowingReach(r) (where the link probability falls below
// 1e-6) are not drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/position.h"
#include "core/radio_settings.h"
#include "topology/links.h"

struct Shadowing {
  double sigmaDb = 0;
  double exponent = 3;  // the path loss exponent
};

struct RadioNode {
  std::optional<double> range;  // its type's range; the run's range when none
  std::uint64_t key = 0;        // nodeKey of its id
};

struct RadioModel {
  std::vector<RadioNode> nodes;  // one per node of the analysis
  bool threeD = false;
  std::optional<Shadowing> shadowing;
  std::uint64_t seed = 0;

  // One disk: no node with its own range, plane distances, no shadowing (or of 0 dB).
  bool isDisk() const;
  // Shadowing of more than 0 dB: links drawn, not the disk's.
  bool isShadowed() const { return shadowing && shadowing->sigmaDb > 0; }
  // How far a link at range may reach: the largest range, times shadowingReach's factor.
  double reach(double range) const;
};

// The radio a run asks for over nodes with these ids and types, stations last from firstStation: a
// node's range is its station's own, else its type's.
RadioModel radioModelOf(const RadioSettings& radio, const std::vector<std::string>& ids, const std::vector<std::string>& types,
                        size_t firstStation);
// Which of the model's nodes are equipped (stations always): empty when the run gives no share.
std::vector<char> equippedOf(const RadioSettings& radio, const RadioModel& model, size_t firstStation);

// A run's radio over its nodes: the moving ones, then the stations, each with its id and type.
struct RunRadio {
  RadioModel model;
  std::vector<char> equipped;      // per node (equippedOf); empty when every node is
  std::vector<std::string> ids;    // every node's, the stations' last
  std::vector<std::string> types;  // every node's ("" without), the stations' last
  size_t movingNodes = 0;          // the nodes before the stations
};
// The radio of movingNodes nodes of these ids and types (a node beyond the ids is named by its
// number; one beyond the types has none) and the run's stations after them; why the stations
// cannot join them (stationIdProblem) otherwise. The static and dynamic analyses both build it.
std::variant<RunRadio, std::string> runRadioOf(const RadioSettings& radio, std::vector<std::string> ids,
                                               std::vector<std::string> types, size_t movingNodes);

// The key of a node's id: the same id keys the same draws in every run.
std::uint64_t nodeKey(const std::string& id);
// Whether the node of key is equipped when a share of the nodes is, with seed.
bool isEquipped(std::uint64_t key, double share, std::uint64_t seed);
// The standard normal draw of the unordered pair of keys a and b at sample.
double pairDraw(std::uint64_t seed, std::uint64_t a, std::uint64_t b, std::uint64_t sample);
// The distance beyond which a shadowed link at range r has probability below 1e-6:
// r 10^(4.753 sigma / (10 a)).
double shadowingReach(const Shadowing& shadowing, double range);

// The links among the placed nodes at range for the nodes without their own: numbers holds each
// placed node's number (null: placed node k is node k), heights each placed node's height (used
// with threeD). In the order linksInRange gives, with lengths in the distance used.
std::vector<Link> radioLinks(const RadioModel& radio, const std::vector<Position>& placed, const std::vector<double>* heights,
                             const std::vector<int>* numbers, double range, std::uint64_t sample);

// The settings a run gives (core/radio_settings.h): what they must fit, and how the run log and
// the tables state them.

// Why --range-by-type does not fit the nodes' types (one per node, "" without) and the stations';
// empty when every type it names is held.
std::optional<std::string> typeProblem(const std::vector<std::string>& nodeTypes, const RadioSettings& radio);

// Why the stations cannot join nodes of these ids (a station with a node's id, or two stations of
// one id, would be two nodes of one id in every table); empty when they can.
std::optional<std::string> stationIdProblem(const std::vector<Station>& stations, const std::vector<std::string>& nodeIds);

// Whether the settings ask for shadowing of more than 0 dB (0 dB is the disk, bit for bit).
inline bool isShadowed(const RadioSettings& radio) { return radio.shadowingDb && *radio.shadowingDb > 0; }

// How many ranges away the settings' shadowing still draws a pair (1 without shadowing):
// shadowingReach of one metre; not finite when the path loss exponent is too small for the deviation.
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
