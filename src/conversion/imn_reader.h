// Reads a CORE setup file (".imn") by keys: one object per "node nK {" block, whose "type" and
// "model" lines may stand anywhere in the block (nested blocks are passed over):
//
//   node n5 {
//       type router
//       model mdr
//       iconcoords {186.2 137.9}
//       ...
//   }
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "topology/links.h"

struct ImnObject {
  std::string name;   // "n5"
  std::string type;   // "router", "wlan", "lanswitch", ...
  std::string model;  // empty when the block has none
  std::optional<Position> iconCoordinates;
};

std::vector<ImnObject> readImnSetup(std::istream& in);

// The nodes of a CORE scenario: objects of type router whose model is not router.
int countCoreNodes(const std::vector<ImnObject>& objects);
