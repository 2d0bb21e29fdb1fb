// Reads a CORE scenario as CORE 7 and later save it (".xml", the extension OPNET exports share;
// the root element tells them apart):
//
//   <scenario>
//     <networks><network id="3" model="basic_range" mobility="ns2script" .../></networks>
//     <devices><device id="1" name="n1"><position x="208.0" y="211.0"/></device>...</devices>
//     <mobility_configurations>
//       <mobility_configuration node="3" model="basic_range">
//         <configuration name="range" value="275"/></mobility_configuration>
//       <mobility_configuration node="3" model="ns2script">
//         <configuration name="file" value="/path/movements1.txt"/></mobility_configuration>
//     </mobility_configurations>
//   </scenario>
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/position.h"

struct CoreDevice {
  long long id = 0;
  std::string name;
  Position position;
};

struct CoreXmlScenario {
  std::vector<CoreDevice> devices;  // in id order
  std::optional<double> range;      // the first basic_range model's "range"
  std::optional<std::string> movementFile;  // the first ns2script model's "file", as written
};

// True when text is XML whose root element is "scenario".
bool isCoreXml(const std::string& text);

// The scenario in text; empty optional (problem says why) when it is not well-formed XML with a
// "scenario" root, or a device's id or position, or the range, is not a number.
std::optional<CoreXmlScenario> readCoreXml(const std::string& text, std::string& problem);
