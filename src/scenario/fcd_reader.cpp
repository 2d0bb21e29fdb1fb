// FCD timestep by timestep, with tinyxml2 (which reads no DTD or external entity).
#include "scenario/fcd_reader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/conversions.h"

namespace {

constexpr double kEarthRadius = 6371008.8;
constexpr double kDegree = 3.14159265358979323846 / 180;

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

// Longitude and latitude to metres east and north of the south-west corner.
void project(TrackScenario& scenario) {
  double west = INFINITY, south = INFINITY;
  for (const NodeTrack& track : scenario.nodes) {
    for (const auto& run : track.runs) {
      for (const TrackPoint& p : run) {
        west = std::min(west, p.x);
        south = std::min(south, p.y);
      }
    }
  }
  const double east = kEarthRadius * kDegree * std::cos(south * kDegree), north = kEarthRadius * kDegree;
  for (NodeTrack& track : scenario.nodes) {
    for (auto& run : track.runs) {
      for (TrackPoint& p : run) {
        p.x = (p.x - west) * east;
        p.y = (p.y - south) * north;
      }
    }
  }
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

std::optional<TrackScenario> readFcd(const std::string& text, InputProblem& problem) {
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
  TrackBuilder tracks;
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
      if (!before.count(id)) tracks.breakRun(id);
      if (!tracks.add(id, {*time, *x, *y}, mover->GetLineNum(), problem)) return std::nullopt;
      listed.insert(id);
    }
    before = std::move(listed);
  }
  std::optional<TrackScenario> scenario = tracks.finish(problem);
  if (scenario) scenario->lastTime = lastTime;  // the last timestep, listing a vehicle or not
  if (scenario && text.find("<fcd-output.geo value=\"true\"/>") != std::string::npos) project(*scenario);
  return scenario;
}
