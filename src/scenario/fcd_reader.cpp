// FCD timestep by timestep, with tinyxml2 (which reads no DTD or external entity).
#include "scenario/fcd_reader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "core/conversions.h"
#include "core/number_text.h"
#include "scenario/geo_projection.h"

namespace {

const tinyxml2::XMLElement* fcdRoot(const tinyxml2::XMLDocument& document) {
  const tinyxml2::XMLElement* root = document.RootElement();
  return root != nullptr && std::string(root->Name()) == "fcd-export" ? root : nullptr;
}

bool isMover(const char* name) {
  const std::string element(name);
  return element == "vehicle" || element == "person" || element == "container";
}

// A numeric attribute; empty when missing or not a number.
std::optional<double> number(const tinyxml2::XMLElement& element, const char* name) {
  const char* text = element.Attribute(name);
  return text ? wholeNumber(text) : std::nullopt;
}

// SUMO's words for yes and no, in any case; empty for another word.
std::optional<bool> sumoBool(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* yes : {"true", "1", "yes", "on", "x"}) {
    if (word == yes) return true;
  }
  for (const char* no : {"false", "0", "no", "off", "-"}) {
    if (word == no) return false;
  }
  return std::nullopt;
}

// An element of that name anywhere under element.
const tinyxml2::XMLElement* findElement(const tinyxml2::XMLElement* element, const char* name) {
  for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (std::string(child->Name()) == name) return child;
    if (const tinyxml2::XMLElement* found = findElement(child, name)) return found;
  }
  return nullptr;
}

// What the configuration SUMO writes as a comment before the root ("<configuration ...>") says of
// fcd-output.geo, read as XML; empty without that comment or option.
std::optional<bool> configuredGeo(const tinyxml2::XMLDocument& document) {
  for (const tinyxml2::XMLNode* node = document.FirstChild(); node && !node->ToElement(); node = node->NextSibling()) {
    const tinyxml2::XMLComment* comment = node->ToComment();
    if (!comment) continue;
    const std::string text = comment->Value();
    const size_t at = text.find('<');
    if (at == std::string::npos) continue;
    tinyxml2::XMLDocument configuration;
    if (configuration.Parse(text.c_str() + at, text.size() - at) != tinyxml2::XML_SUCCESS) continue;
    const tinyxml2::XMLElement* root = configuration.RootElement();
    const tinyxml2::XMLElement* geo =
        root && std::string(root->Name()) == "fcd-output.geo" ? root : root ? findElement(root, "fcd-output.geo") : nullptr;
    const char* value = geo ? geo->Attribute("value") : nullptr;
    if (value) return sumoBool(value);
  }
  return std::nullopt;
}

struct Bounds {
  double west = INFINITY, east = -INFINITY, south = INFINITY, north = -INFINITY;

  void add(double x, double y) {
    west = std::min(west, x);
    east = std::max(east, x);
    south = std::min(south, y);
    north = std::max(north, y);
  }
  bool withinDegrees() const { return west >= -180 && east <= 180 && south >= -90 && north <= 90; }
};

// Longitude and latitude to the UTM zone of the positions' centre (or the one given).
bool project(TrackScenario& scenario, const Bounds& bounds, const ReadingOptions& options, InputProblem& problem) {
  const double longitude = (bounds.west + bounds.east) / 2, latitude = (bounds.south + bounds.north) / 2;
  UtmZone zone = utmZoneOf(longitude, latitude);
  if (options.utmZone) zone.number = *options.utmZone;
  const UtmProjector projector(zone);
  for (NodeTrack& track : scenario.nodes) {
    for (TrackPoint& p : track.points) {
      if (!projector.project(p.x, p.y)) {
        problem = {0, projector.problem().empty() ? "PROJ cannot project longitude " + formatNumber(p.x, 12) + ", latitude " +
                                                        formatNumber(p.y, 12)
                                                  : projector.problem()};
        return false;
      }
    }
  }
  scenario.notes.push_back("Longitude and latitude projected to UTM zone " + zone.name() + " on WGS84 (" +
                           (options.utmZone ? std::string("--utm-zone") : "the zone of their centre, " + formatNumber(longitude, 8) +
                                                                              " E " + formatNumber(latitude, 8) + " N") +
                           ")\n");
  return true;
}

// The refusal of a position that is no place on Earth in a file said to hold degrees.
std::string notDegrees(double x, double y) {
  return "x " + formatNumber(x, 12) + ", y " + formatNumber(y, 12) +
         " is no longitude and latitude, though the file is read as --fcd-output.geo: SUMO writes metres there when its "
         "network has no geo-reference (projParameter=\"!\"); give --no-geo to read them as metres";
}

}  // namespace

bool isFcdExport(const std::string& text) {
  // The first element's name, past the declaration, comments and a document type: a file cut
  // short is still one, and its reading says where it ends.
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
      const size_t end = text.compare(at, 4, "<!--") == 0 ? text.find("-->", at) : text.find('>', at);
      if (end == std::string::npos) return false;
      at = end + 1;
      continue;
    }
    const std::string name = "fcd-export";
    return text.compare(at + 1, name.size(), name) == 0 &&
           (at + 1 + name.size() == text.size() || std::string(" \t\r\n/>").find(text[at + 1 + name.size()]) != std::string::npos);
  }
  return false;
}

std::optional<TrackScenario> readFcd(const std::string& text, const ReadingOptions& options, InputProblem& problem) {
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    problem = {document.ErrorLineNum(), std::string("not well-formed XML (") + document.ErrorName() + ")"};
    return std::nullopt;
  }
  const tinyxml2::XMLElement* root = fcdRoot(document);
  if (!root) {
    problem = {1, "the root element is not fcd-export"};
    return std::nullopt;
  }
  const bool geo = options.geo.value_or(configuredGeo(document).value_or(false));
  TrackBuilder tracks;
  Bounds bounds;
  std::set<std::string> before;  // listed by the timestep before
  double lastTime = -INFINITY;
  for (const tinyxml2::XMLElement* step = root->FirstChildElement("timestep"); step; step = step->NextSiblingElement("timestep")) {
    const std::optional<double> time = number(*step, "time");
    if (!time || *time <= lastTime) {
      problem = {step->GetLineNum(), time ? "a timestep that does not come after the one before" : "a timestep without a time"};
      return std::nullopt;
    }
    lastTime = *time;
    std::set<std::string> listed;
    for (const tinyxml2::XMLElement* mover = step->FirstChildElement(); mover; mover = mover->NextSiblingElement()) {
      if (!isMover(mover->Name())) continue;
      const char* id = mover->Attribute("id");
      const std::optional<double> x = number(*mover, "x"), y = number(*mover, "y");
      if (!id || !x || !y) {
        problem = {mover->GetLineNum(), std::string("a ") + mover->Name() + " without an id, or x and y that are numbers"};
        return std::nullopt;
      }
      if (geo && !(std::abs(*x) <= 180 && std::abs(*y) <= 90)) {
        problem = {mover->GetLineNum(), notDegrees(*x, *y)};
        return std::nullopt;
      }
      bounds.add(*x, *y);
      if (!before.count(id)) tracks.breakRun(id);
      if (!tracks.add(id, {*time, *x, *y, number(*mover, "z").value_or(0)}, mover->GetLineNum(), problem)) return std::nullopt;
      listed.insert(id);
    }
    before = std::move(listed);
  }
  std::optional<TrackScenario> scenario = tracks.finish(problem);
  if (!scenario) return scenario;
  scenario->lastTime = lastTime;  // the last timestep, listing a vehicle or not
  if (geo && !project(*scenario, bounds, options, problem)) return std::nullopt;
  if (!geo && bounds.withinDegrees()) {
    scenario->warnings.push_back("every x and y lies within 180 and 90 of 0: read as metres; if they are longitude and "
                                 "latitude, give --geo\n");
  }
  return scenario;
}
