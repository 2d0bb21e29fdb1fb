// CORE XML through tinyxml2, which neither loads external entities nor reads a DTD.
#include "scenario/core_xml_reader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

#include "core/conversions.h"

namespace {

// The element belongs to the document, so the pointer is good only while the document lives. A
// document without a root gives null too.
const tinyxml2::XMLElement* rootOf(const tinyxml2::XMLDocument& document) {
  const tinyxml2::XMLElement* root = document.RootElement();
  return root && std::string(root->Name()) == "scenario" ? root : nullptr;
}

// A missing attribute and one that does not read as a number both come back empty, so callers need
// a single test.
std::optional<double> numberAttribute(const tinyxml2::XMLElement& element, const char* name) {
  const char* text = element.Attribute(name);
  if (!text) return std::nullopt;
  return wholeNumber(text);
}

// The value of the configuration named name inside element.
const char* configuration(const tinyxml2::XMLElement& element, const std::string& name) {
  for (auto* item = element.FirstChildElement("configuration"); item; item = item->NextSiblingElement("configuration")) {
    const char* itemName = item->Attribute("name");
    // The first configuration of that name decides, even when it has no value attribute; the
    // result is then null, as if there were none.
    if (itemName && name == itemName) return item->Attribute("value");
  }
  return nullptr;
}

bool readDevices(const tinyxml2::XMLElement& root, CoreXmlScenario& scenario, std::string& problem) {
  const tinyxml2::XMLElement* devices = root.FirstChildElement("devices");
  // A missing devices element is not an error here: the list stays empty, and readCoreXmlReading
  // reports "no devices".
  for (auto* device = devices ? devices->FirstChildElement("device") : nullptr; device;
       device = device->NextSiblingElement("device")) {
    const std::optional<double> id = numberAttribute(*device, "id");
    const tinyxml2::XMLElement* position = device->FirstChildElement("position");
    const std::optional<double> x = position ? numberAttribute(*position, "x") : std::nullopt;
    const std::optional<double> y = position ? numberAttribute(*position, "y") : std::nullopt;
    // Ids are read as doubles. The limit of 1e15 stays below 2^53, up to which doubles hold each
    // whole number exactly, and keeps the cast to long long in range.
    if (!id || *id != std::floor(*id) || std::fabs(*id) > 1e15 || !x || !y) {
      problem = "a device without a whole-number id or a numeric position";
      return false;
    }
    const char* name = device->Attribute("name");
    scenario.devices.push_back({static_cast<long long>(*id), name ? name : "", Position{*x, *y}});
  }
  // Sorting fixes the node order of the output: ids 5 and 2 in the file become node 1 and node 0.
  // Devices with equal ids keep their order in the file.
  std::stable_sort(scenario.devices.begin(), scenario.devices.end(),
                   [](const CoreDevice& a, const CoreDevice& b) { return a.id < b.id; });
  return true;
}

bool readModels(const tinyxml2::XMLElement& root, CoreXmlScenario& scenario, std::string& problem) {
  const tinyxml2::XMLElement* models = root.FirstChildElement("mobility_configurations");
  for (auto* model = models ? models->FirstChildElement("mobility_configuration") : nullptr; model;
       model = model->NextSiblingElement("mobility_configuration")) {
    const std::string kind = model->Attribute("model") ? model->Attribute("model") : "";
    if (kind == "basic_range" && !scenario.range) {
      const char* range = configuration(*model, "range");
      const std::optional<double> metres = range ? wholeNumber(range) : std::nullopt;
      // A range of 0 passes, a negative one is refused. A model with no range value leaves
      // scenario.range empty, so a later basic_range model can still supply it.
      if (range && (!metres || *metres < 0)) {
        problem = "a basic_range range that is not a number";
        return false;
      }
      scenario.range = metres;
    }
    if (kind == "ns2script" && !scenario.movementFile) {
      const char* file = configuration(*model, "file");
      // An empty file name counts as none, which leaves the place open for a later ns2script
      // model.
      if (file && *file) scenario.movementFile = std::string(file);
    }
  }
  return true;
}

}  // namespace

bool isCoreXml(const std::string& text) {
  tinyxml2::XMLDocument document;
  return document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && rootOf(document);
}

std::optional<CoreXmlScenario> readCoreXml(const std::string& text, std::string& problem) {
  tinyxml2::XMLDocument document;
  if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    problem = std::string("not well-formed XML (") + document.ErrorStr() + ")";
    return std::nullopt;
  }
  const tinyxml2::XMLElement* root = rootOf(document);
  if (!root) {
    problem = "no scenario root element";
    return std::nullopt;
  }
  CoreXmlScenario scenario;
  // Devices are read first, so their fault is the one reported when both parts have one. The
  // scenario holds copies of names and numbers and does not depend on the document, which ends
  // with this function.
  if (!readDevices(*root, scenario, problem) || !readModels(*root, scenario, problem)) return std::nullopt;
  return scenario;
}
