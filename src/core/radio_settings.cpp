/*
 * Turns the radio settings of a run into a log line and into table fields, and checks them against
 * the scenario's nodes. The two checks return a message, or an empty optional when nothing is
 * wrong. The log line and the table fields share typedRanges and drawsFromSeed, so they agree on
 * the ranges and on when a seed is worth stating.
 */
#include "core/radio_settings.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "core/csv.h"
#include "core/number_text.h"

namespace {

// The types the nodes and the stations have, sorted, once each.
std::vector<std::string> typesOf(const std::vector<std::string>& nodeTypes, const std::vector<Station>& stations) {
  // The set sorts and removes duplicates; typeProblem's binary search depends on that order. The
  // empty type means a node without one, so it is dropped.
  std::set<std::string> types(nodeTypes.begin(), nodeTypes.end());
  for (const Station& station : stations) types.insert(station.type);
  types.erase("");
  return {types.begin(), types.end()};
}

}  // namespace

// Reports the first type, in the order given, that no node or station has. With nodes of types car
// and bus, a range for "tram" gives: no node of type "tram" (its types: bus, car).
std::optional<std::string> typeProblem(const std::vector<std::string>& nodeTypes, const RadioSettings& radio) {
  const std::vector<std::string> types = typesOf(nodeTypes, radio.stations);
  for (const auto& typed : radio.rangeByType) {
    if (std::binary_search(types.begin(), types.end(), typed.first)) continue;
    std::string held;
    for (const std::string& type : types) held += (held.empty() ? "" : ", ") + type;
    return "--range-by-type: no node of type \"" + typed.first + "\" (" +
           (held.empty() ? std::string("the input gives no types") : "its types: " + held) + ")";
  }
  return std::nullopt;
}

namespace {

// An equipped share counts even when it is 1, while shadowing of 0 dB does not.
bool drawsFromSeed(const RadioSettings& radio) { return radio.equipped || (radio.shadowingDb && *radio.shadowingDb > 0); }

std::string typedRanges(const RadioSettings& radio, const char* between, const char* unit) {
  std::string text;
  for (const auto& [type, range] : radio.rangeByType) text += (text.empty() ? "" : between) + type + "=" + formatRoundTrip(range) + unit;
  return text;
}

}  // namespace

// How many times its nominal range a pair may be apart and still be drawn. It grows with the
// shadowing and shrinks with the exponent: 4 dB at exponent 3 gives 10^(4.7534 * 4 / 30), about
// 4.3; 0 dB or no shadowing gives 1.
double shadowingReach(const RadioSettings& radio) {
  return radio.shadowingDb ? std::pow(10.0, 4.753424308822899 * *radio.shadowingDb / (10 * radio.pathLossExponent)) : 1.0;
}

std::string radioLogLine(const RadioSettings& radio) {
  std::vector<std::string> parts;
  if (!radio.rangeByType.empty()) parts.push_back("ranges by type " + typedRanges(radio, ", ", " m"));
  if (radio.equipped) parts.push_back("equipped share " + formatRoundTrip(*radio.equipped));
  // The file name decides, not the list, so a file without stations is still logged as "0
  // stations".
  if (!radio.stationsFile.empty()) {
    parts.push_back(std::to_string(radio.stations.size()) + (radio.stations.size() == 1 ? " station" : " stations") + " from " +
                    radio.stationsFile);
  }
  if (radio.threeD) parts.push_back("distances in space, with heights");
  if (radio.shadowingDb) {
    const double reach = shadowingReach(radio);
    parts.push_back("log-normal shadowing " + formatRoundTrip(*radio.shadowingDb) + " dB, path loss exponent " +
                    formatRoundTrip(radio.pathLossExponent) + ", pairs drawn up to " + formatNumber(reach) + " ranges");
  }
  if (drawsFromSeed(radio)) parts.push_back("seed " + std::to_string(radio.seed));
  std::string line = "Radio:";
  for (size_t k = 0; k < parts.size(); ++k) line += (k == 0 ? " " : "; ") + parts[k];
  return line + "\n";
}

// Settings not given become their neutral values, so the row keeps its seven fields: the defaults
// give ",1,0,2d,0,,". The exponent stays empty without shadowing above 0 dB, and the seed when
// nothing is drawn from it. Typed ranges are joined with ";" to avoid the field separator.
std::string radioValues(const RadioSettings& radio) {
  const bool shadowed = radio.shadowingDb && *radio.shadowingDb > 0;
  return csvField(typedRanges(radio, ";", "")) + "," + formatRoundTrip(radio.equipped.value_or(1)) + "," + std::to_string(radio.stations.size()) +
         "," + (radio.threeD ? "3d" : "2d") + "," + formatRoundTrip(radio.shadowingDb.value_or(0)) + "," +
         (shadowed ? formatRoundTrip(radio.pathLossExponent) : "") + "," + (drawsFromSeed(radio) ? std::to_string(radio.seed) : "");
}

std::vector<std::string> radioColumns() {
  std::vector<std::string> columns;
  std::stringstream names(kRadioColumns);
  for (std::string name; std::getline(names, name, ',');) columns.push_back(name);
  return columns;
}

bool isRadioColumn(const std::string& column) {
  // Built on the first call and kept, since the names do not change during a run.
  static const std::vector<std::string> columns = radioColumns();
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

std::optional<std::string> stationIdProblem(const std::vector<Station>& stations, const std::vector<std::string>& nodeIds) {
  std::set<std::string> held(nodeIds.begin(), nodeIds.end());
  for (const Station& station : stations) {
    // insert tests and records in one step, so an id repeated between two stations is refused as
    // well.
    if (!held.insert(station.id).second) return "--stations: station " + station.id + " has the id of a node";
  }
  return std::nullopt;
}
