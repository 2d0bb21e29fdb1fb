// Placement readers of the three scenario kinds.
#include "scenario/placement_readers.h"

#include "scenario/core_xml_reader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <sstream>

#include "scenario/imn_reader.h"
#include "scenario/ns2_reader.h"
#include "scenario/opnet_reader.h"
#include "core/conversions.h"
#include "core/lines.h"
#include "core/run_log.h"
#include "platform/filesystem.h"

namespace {

// The number of a CORE object name "nK"; objects without one sort after all numbered ones.
long long objectNumber(const std::string& name) {
  // "n12" gives 12, while "n", "router" and "n1a" all give the largest value and so sort last.
  if (name.size() < 2 || name[0] != 'n') return LLONG_MAX;
  const std::string digits = name.substr(1);
  // Eighteen digits always fit a long long, so stoll cannot throw for overflow; longer numbers are
  // treated as having none.
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 18) return LLONG_MAX;
  return std::stoll(digits);
}

// Only the first two words count, each cut to its leading whole number: "120.7 80.5" gives (120,
// 80). A missing word leaves its coordinate at 0.
Position iconPosition(const std::string& coordinates) {
  const std::vector<std::string_view> pieces = splitWords(coordinates);
  double values[2] = {0, 0};
  for (size_t k = 0; k < pieces.size() && k < 2; ++k) values[k] = leadingWholeNumber(pieces[k]);
  return {values[0], values[1]};
}

}  // namespace

StaticPlacement readNs2Placement(std::istream& in) {
  StaticPlacement placement;
  const Ns2Scenario scenario = readNs2Scenario(in);
  placement.positions = scenario.starts;
  // The script's own node numbers become the ids, in the order of the positions, so gaps in the
  // numbering survive.
  for (const long long number : scenario.nodeNumbers) placement.ids.push_back(std::to_string(number));
  placement.heights = scenario.heights;
  placement.hasHeights = scenario.threeD;
  return placement;
}

// Uses the marker rule and not readOpnetExport, so the number of nodes can differ from the
// conversion's. No ids are filled in.
StaticPlacement readOpnetPlacement(std::istream& in) {
  StaticPlacement placement;
  placement.positions = readOpnetMarkerPlacement(in);
  return placement;
}

StaticPlacement readCorePlacement(std::istream& in) {
  const std::vector<ImnObject> objects = readImnSetup(in);
  // These point into objects, which must stay unchanged and alive until the last use below.
  std::vector<const ImnObject*> routers;
  for (const ImnObject& object : objects) {
    if (isPlacementNode(object)) routers.push_back(&object);
  }
  // Sorting by number puts n2 before n10, which sorting by text would not. The stable sort keeps
  // file order among equal numbers and among names without one.
  std::stable_sort(routers.begin(), routers.end(), [](const ImnObject* a, const ImnObject* b) {
    return objectNumber(a->name) < objectNumber(b->name);
  });
  StaticPlacement placement;
  std::map<std::string, int> indexOf;
  for (const ImnObject* router : routers) {
    // The size before the push is the index of this router. If a name occurs twice, both get a
    // position, but wlan members resolve to the later one.
    indexOf[router->name] = static_cast<int>(placement.positions.size());
    placement.positions.push_back(iconPosition(router->iconCoordinates));
  }
  for (const ImnObject& object : objects) {
    if (!isWlan(object)) continue;
    // Every wlan gets a group, even one without valid members, so groups follow the order of the
    // wlan objects. This pass comes after the routers are indexed because a wlan may name routers
    // that stand later in the file.
    std::vector<int>& group = placement.wlanGroups.emplace_back();
    for (const std::string& peer : object.peers) {
      const auto found = indexOf.find(peer);
      if (found != indexOf.end()) {
        group.push_back(found->second);
      } else {
        // An unknown member is noted and left out while the rest of the group stands. The note
        // drops the first letter, so "n7" is shown as 7; the empty test is needed because
        // substr(1) throws on empty text.
        placement.notes.push_back("Invalid wlan member " + (peer.empty() ? peer : peer.substr(1)) + "\n");
      }
    }
  }
  return placement;
}

std::optional<StaticPlacement> readCoreXmlPlacement(const std::string& text, std::string& problem) {
  const std::optional<CoreXmlScenario> scenario = readCoreXml(text, problem);
  if (!scenario) return std::nullopt;
  StaticPlacement placement;
  for (const CoreDevice& device : scenario->devices) placement.positions.push_back(device.position);
  // Stays empty when the scenario states no range, which keeps that apart from a range of 0.
  placement.range = scenario->range;
  return placement;
}

namespace {

// The scenario file, opened; empty (logged with failure) when it cannot be.
std::unique_ptr<std::istream> openScenario(RunContext& context, const filenames::ScenarioFiles& files, const std::string& failure) {
  std::unique_ptr<std::istream> in = context.files.openForReading(files.input());
  context.clearConsole();
  if (!in) logFileFailure(context, failure);
  return in;
}

}  // namespace

// The scenario's name and the opening line go to the run log only once the file is open.
std::optional<StaticPlacement> placeNs2(RunContext& context, const filenames::ScenarioFiles& files, const ReadingOptions&) {
  const std::unique_ptr<std::istream> in = openScenario(context, files, "Unable to open file: " + files.name + "\n");
  if (!in) return std::nullopt;
  context.runLog << files.name << "\nBeginning to read file...\n";
  StaticPlacement placement = readNs2Placement(*in);
  // Not logged here: the line travels with the placement, to be written just before the
  // statistics.
  placement.beforeStatistics = "Creating statistics...\n";
  return placement;
}

std::optional<StaticPlacement> placeOpnet(RunContext& context, const filenames::ScenarioFiles& files, const ReadingOptions&) {
  const std::unique_ptr<std::istream> in = openScenario(context, files, "Unable to open file");
  if (!in) return std::nullopt;
  return readOpnetPlacement(*in);
}

std::optional<StaticPlacement> placeCore(RunContext& context, const filenames::ScenarioFiles& files, const ReadingOptions&) {
  const std::unique_ptr<std::istream> in = openScenario(context, files, "Unable to open file");
  if (!in) return std::nullopt;
  StaticPlacement placement = readCorePlacement(*in);
  // Set here and not in readCorePlacement, so a direct caller of that reader gets the groups
  // without this flag.
  placement.byWlan = true;
  return placement;
}

std::optional<StaticPlacement> placeCoreXml(RunContext& context, const filenames::ScenarioFiles& files, const ReadingOptions&) {
  const std::unique_ptr<std::istream> in = openScenario(context, files, "Unable to open file");
  if (!in) return std::nullopt;
  std::ostringstream text;
  // The XML reader takes the whole text at once, so the stream is copied into memory first.
  text << in->rdbuf();
  std::string problem;
  std::optional<StaticPlacement> placement = readCoreXmlPlacement(text.str(), problem);
  // Unlike the other kinds, this one can also fail after opening, and problem then holds the
  // reader's reason.
  if (!placement) logFailure(context, "Not a CORE scenario that can be read: " + files.input() + " (" + problem + ")\n");
  return placement;
}
