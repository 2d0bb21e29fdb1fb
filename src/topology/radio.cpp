/*
 * Turns radio settings into a model of the nodes and decides from it which pairs of placed nodes
 * are linked. runRadioOf appends the stations after the moving nodes, builds the model and marks
 * the equipped nodes; radioLinks then takes candidate pairs from forEachPairWithin and tests them
 * against a plain range or a shadowed one. Random choices are hashes of the seed, the node keys
 * and the sample number, not steps of a generator, so they do not depend on the order in which
 * pairs are visited. The remaining functions check types and ids and write the settings as log
 * text and CSV fields.
 */
#include "topology/radio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>

#include "core/csv.h"
#include "core/number_text.h"

namespace {

// Φ⁻¹(1 - 1e-6): a standard normal draw exceeds it with probability 1e-6.
constexpr double kOneInAMillion = 4.753424308822899;

// Every step is invertible, so different inputs give different outputs; the constant added first
// keeps 0 from mapping to itself.
std::uint64_t mix(std::uint64_t x) {  // splitmix64's finaliser
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Hashing b before the xor makes the order of the arguments matter, so callers with an unordered
// pair must sort it first.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) { return mix(a ^ mix(b)); }

// A uniform number in (0, 1] from 53 bits of x.
double unit(std::uint64_t x) { return (static_cast<double>(x >> 11) + 1) * 0x1.0p-53; }

// The tags keep the two uses of one seed apart: without them the equipping and the shadowing would
// start from the same mixed value.
constexpr std::uint64_t kEquippedTag = 0x65717569707065ULL;  // "equippe"
constexpr std::uint64_t kShadowTag = 0x736861646f77ULL;      // "shadow"

}  // namespace

// A node with a range of its own rules the disk out even if that range equals the common one.
bool RadioModel::isDisk() const {
  const bool typed = std::any_of(nodes.begin(), nodes.end(), [](const RadioNode& node) { return node.range.has_value(); });
  return !typed && !threeD && !isShadowed();
}

// An upper bound for the candidate search: a pair uses the smaller of its two ranges, so none
// needs more than the longest one, stretched when shadowing can carry links further.
double RadioModel::reach(double range) const {
  double longest = range;
  for (const RadioNode& node : nodes) longest = std::max(longest, node.range.value_or(0));
  return isShadowed() ? shadowingReach(*shadowing, longest) : longest;
}

RadioModel radioModelOf(const RadioSettings& radio, const std::vector<std::string>& ids, const std::vector<std::string>& types,
                        size_t firstStation) {
  RadioModel model;
  model.threeD = radio.threeD;
  if (radio.shadowingDb) model.shadowing = Shadowing{*radio.shadowingDb, radio.pathLossExponent};
  model.seed = radio.seed;
  for (size_t node = 0; node < ids.size(); ++node) {
    RadioNode radioNode{std::nullopt, nodeKey(ids[node])};
    // Nodes past the end of types keep no range of their own, and the last matching entry wins.
    for (const auto& [type, range] : radio.rangeByType) {
      if (node < types.size() && types[node] == type) radioNode.range = range;
    }
    // For a moving node this subtraction wraps round, so station may only be used after the test
    // node >= firstStation. A station's own range replaces the one of its type.
    const size_t station = node - firstStation;
    if (node >= firstStation && station < radio.stations.size() && radio.stations[station].range) {
      radioNode.range = radio.stations[station].range;
    }
    model.nodes.push_back(radioNode);
  }
  return model;
}

// Returns an empty list when no share is set, otherwise one flag per node; stations are equipped
// without a draw.
std::vector<char> equippedOf(const RadioSettings& radio, const RadioModel& model, size_t firstStation) {
  std::vector<char> equipped;
  if (!radio.equipped) return equipped;
  for (size_t node = 0; node < model.nodes.size(); ++node) {
    equipped.push_back(node >= firstStation || isEquipped(model.nodes[node].key, *radio.equipped, radio.seed));
  }
  return equipped;
}

// The key rests on the id's text alone, so a node keeps its draws when its index changes. Reading
// bytes as unsigned stops those above 127 from being sign-extended into the high bits.
std::uint64_t nodeKey(const std::string& id) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;  // FNV-1a, then mixed
  for (const unsigned char c : id) hash = (hash ^ c) * 0x100000001b3ULL;
  return mix(hash);
}

// unit never returns 0, so a share of 0 equips no node and a share of 1 all of them. With the same
// seed, raising the share only adds nodes.
bool isEquipped(std::uint64_t key, double share, std::uint64_t seed) {
  return unit(mix(mix(seed, kEquippedTag), key)) <= share;
}

namespace {

// The key of the unordered pair of keys a and b, under the shadowing's seed mixed with its tag.
std::uint64_t pairKey(std::uint64_t shadowSeed, std::uint64_t a, std::uint64_t b) {
  return mix(mix(shadowSeed, std::min(a, b)), std::max(a, b));
}

// A pair's draw at sample is Box and Muller's transform of two uniform numbers from the same key:
// the first sets its magnitude, the second its angle.
double firstUniform(std::uint64_t draw) { return unit(mix(draw, 1)); }
double magnitudeOf(double first) { return std::sqrt(-2 * std::log(first)); }
double cosineOf(std::uint64_t draw) { return std::cos(2 * M_PI * unit(mix(draw, 2))); }

// The shadowed links of one range: loss + sigma X <= 0 for a pair's draw X, loss = 10 a log10(d / r).
// A draw is at least -magnitude whatever its angle, so most far pairs are settled by the draw's
// first uniform number alone: a link needs magnitude >= loss / sigma, that is u <= exp(-(loss /
// sigma)^2 / 2), and a table over the squared distance holds that bound at each bin's near edge
// (the loss only grows with distance). Every shortcut keeps a margin far beyond rounding: the
// answers are those of the whole draw.
class ShadowedRange {
 public:
  // Bins are equal steps of squared distance from range to reach, so a lookup needs no root or
  // logarithm. For range 100 and reach 200 there are 4096 / 30000 bins per square metre, and 150 m
  // falls in bin 1706. Range and sigma must be above 0, or the two ends meet and the bins have no
  // width.
  ShadowedRange(const Shadowing& shadowing, double range) : sigma_(shadowing.sigmaDb), exponent_(shadowing.exponent), range_(range) {
    reach_ = shadowingReach(shadowing, range);
    const double nearest = range * range, farthest = reach_ * reach_;
    binsPerSquareMetre_ = kBins / (farthest - nearest);
    for (int bin = 0; bin <= kBins; ++bin) {
      const double needed = lossAt(std::sqrt(nearest + bin / binsPerSquareMetre_)) / sigma_ * (1 - 1e-9);
      mostU_[static_cast<size_t>(bin)] = std::exp(-needed * needed / 2) * (1 + 1e-9);
    }
  }
  double range() const { return range_; }
  double reach() const { return reach_; }

  // Goes from cheap to costly: the table, then the magnitude, then the cosine. Within the range
  // the loss is not positive and the table does not apply, yet a high draw can still break the
  // link. Distance 0 gives a loss of minus infinity and so a link.
  bool linked(double distance, double squared, std::uint64_t pair, std::uint64_t sample) const {
    const std::uint64_t draw = mix(pair, sample);
    const double first = firstUniform(draw);
    if (distance > range_) {
      const double bin = (squared - range_ * range_) * binsPerSquareMetre_;
      // Truncation picks the bin's near edge, where the bound is loosest; the extra last entry
      // serves a distance of exactly the reach.
      if (bin >= 0 && bin <= kBins && first > mostU_[static_cast<size_t>(bin)]) return false;
    }
    const double loss = lossAt(distance);
    const double magnitude = magnitudeOf(first);
    if (loss > 0 && magnitude < loss / sigma_ * (1 - 1e-9)) return false;
    return loss + sigma_ * (magnitude * cosineOf(draw)) <= 0;
  }

 private:
  static constexpr int kBins = 4096;
  // Zero at the range, negative inside it. With exponent 3, twice the range loses about 9.03 dB,
  // so at sigma 6 a link needs a draw of about -1.5 or lower.
  double lossAt(double distance) const { return 10 * exponent_ * std::log10(distance / range_); }

  double sigma_, exponent_, range_, reach_ = 0, binsPerSquareMetre_ = 0;
  std::array<double, kBins + 1> mostU_{};
};

}  // namespace

// Must build its key as radioLinks does, so that it returns the very draw that decided the pair's
// link, before scaling by sigma.
double pairDraw(std::uint64_t seed, std::uint64_t a, std::uint64_t b, std::uint64_t sample) {
  const std::uint64_t draw = mix(pairKey(mix(seed, kShadowTag), a, b), sample);
  return magnitudeOf(firstUniform(draw)) * cosineOf(draw);
}

// The distance at which the loss equals kOneInAMillion sigmas. Sigma 6 and exponent 3 give
// 10^(4.753 * 6 / 30), about 8.93 ranges.
double shadowingReach(const Shadowing& shadowing, double range) {
  return range * std::pow(10.0, kOneInAMillion * shadowing.sigmaDb / (10 * shadowing.exponent));
}

// numbers maps a placed index to its node in the model, null meaning they are the same; heights
// and the returned links use placed indices.
std::vector<Link> radioLinks(const RadioModel& radio, const std::vector<Position>& placed, const std::vector<double>* heights,
                             const std::vector<int>* numbers, double range, std::uint64_t sample) {
  const auto node = [&](int k) -> const RadioNode& {
    return radio.nodes[static_cast<size_t>(numbers ? (*numbers)[static_cast<size_t>(k)] : k)];
  };
  const bool shadowed = radio.isShadowed();
  const std::uint64_t shadowSeed = mix(radio.seed, kShadowTag);
  std::optional<ShadowedRange> shadowedRange;  // of the last range asked: most pairs share one
  std::vector<Link> links;
  // Candidates are chosen by flat distance, which is never longer than the distance in space, so
  // heights can only remove pairs.
  forEachPairWithin(placed, radio.reach(range), [&](int i, int j) {
    const Position& a = placed[static_cast<size_t>(i)];
    const Position& b = placed[static_cast<size_t>(j)];
    const double dz = radio.threeD && heights ? (*heights)[static_cast<size_t>(j)] - (*heights)[static_cast<size_t>(i)] : 0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy + dz * dz, distance = std::sqrt(squared);
    const RadioNode& first = node(i);
    const RadioNode& second = node(j);
    // The weaker end decides: ranges of 100 and 250 give 100.
    const double r = std::min(first.range.value_or(range), second.range.value_or(range));
    if (!shadowed) {
      if (r >= distance) links.push_back({i, j, distance});
      return;
    }
    if (!shadowedRange || shadowedRange->range() != r) shadowedRange.emplace(*radio.shadowing, r);
    // Candidates were gathered for the longest range, so a pair with a shorter one is cut at its
    // own reach here.
    if (distance > shadowedRange->reach()) return;
    if (shadowedRange->linked(distance, squared, pairKey(shadowSeed, first.key, second.key), sample)) {
      links.push_back({i, j, distance});
    }
  });
  // Pairs may arrive in grid order; sorting restores the link list order that linksInRange gives.
  std::sort(links.begin(), links.end(), [](const Link& p, const Link& q) { return p.from != q.from ? p.from < q.from : p.to < q.to; });
  return links;
}

namespace {

// The types the nodes and the stations have, sorted, once each.
std::vector<std::string> typesOf(const std::vector<std::string>& nodeTypes, const std::vector<Station>& stations) {
  std::set<std::string> types(nodeTypes.begin(), nodeTypes.end());
  for (const Station& station : stations) types.insert(station.type);
  types.erase("");
  return {types.begin(), types.end()};
}

}  // namespace

// Reports the first ranged type that no node or station has, along with the types that do exist.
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

// The seed is written out only when a result depends on it.
bool drawsFromSeed(const RadioSettings& radio) { return radio.equipped || isShadowed(radio); }

std::string typedRanges(const RadioSettings& radio, const char* between, const char* unit) {
  std::string text;
  for (const auto& [type, range] : radio.rangeByType) text += (text.empty() ? "" : between) + type + "=" + formatRoundTrip(range) + unit;
  return text;
}

}  // namespace

// The reach as a multiple of the range, 1 without shadowing.
double shadowingReach(const RadioSettings& radio) {
  return radio.shadowingDb ? shadowingReach(Shadowing{*radio.shadowingDb, radio.pathLossExponent}, 1.0) : 1.0;
}

std::string radioLogLine(const RadioSettings& radio) {
  std::vector<std::string> parts;
  if (!radio.rangeByType.empty()) parts.push_back("ranges by type " + typedRanges(radio, ", ", " m"));
  if (radio.equipped) parts.push_back("equipped share " + formatRoundTrip(*radio.equipped));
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

// All seven fields are written whatever is set, so columns stay aligned: unset ones take a neutral
// value, such as share 1 or 0 dB, while an unused exponent or seed stays empty.
std::string radioValues(const RadioSettings& radio) {
  const bool shadowed = isShadowed(radio);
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
  static const std::vector<std::string> columns = radioColumns();
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

// Station ids join the set as they are checked, so an id shared by two stations is refused too.
std::optional<std::string> stationIdProblem(const std::vector<Station>& stations, const std::vector<std::string>& nodeIds) {
  std::set<std::string> held(nodeIds.begin(), nodeIds.end());
  for (const Station& station : stations) {
    if (!held.insert(station.id).second) return "--stations: station " + station.id + " has the id of a node";
  }
  return std::nullopt;
}

std::variant<RunRadio, std::string> runRadioOf(const RadioSettings& radio, std::vector<std::string> ids,
                                               std::vector<std::string> types, size_t movingNodes) {
  // Missing ids become the node's index and surplus ones are dropped, so stations start exactly at
  // movingNodes, as the model expects. Ids a and b with 4 moving nodes become a, b, 2, 3, and a
  // station called 3 would clash.
  for (size_t node = ids.size(); node < movingNodes; ++node) ids.push_back(std::to_string(node));
  ids.resize(movingNodes);
  if (std::optional<std::string> clash = stationIdProblem(radio.stations, ids)) return *clash;
  types.resize(movingNodes);
  for (const Station& station : radio.stations) {
    ids.push_back(station.id);
    types.push_back(station.type);
  }
  RunRadio run;
  run.model = radioModelOf(radio, ids, types, movingNodes);
  run.equipped = equippedOf(radio, run.model, movingNodes);
  // The lists are moved only now, because building the model still reads them.
  run.ids = std::move(ids);
  run.types = std::move(types);
  run.movingNodes = movingNodes;
  return run;
}
