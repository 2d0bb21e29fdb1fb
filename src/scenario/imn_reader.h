// Reads a CORE setup file (".imn") by keys: one object per "node nK {" block, whose "type" and
// "model" lines may stand anywhere in the block (nested blocks are passed over):
//
//   node n5 {
//       type router
//       model mdr
//       iconcoords {186.2 137.9}
//       interface-peer {e0 n8}
//       custom-config { ... config { range=240 ... } }     a wlan's range
//       ...
//   }
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>


struct ImnObject {
  std::string name;             // "n5"
  std::string type;             // "router", "wlan", "lanswitch", ...
  std::string model;            // empty when the block has none
  std::string iconCoordinates;  // the text between the braces of "iconcoords {x y}"
  std::vector<std::string> peers;  // "nM" of each "interface-peer {eX nM}" line, in file order
  std::optional<double> range;     // a wlan's "range=240" line (its basic_range configuration)
};

std::vector<ImnObject> readImnSetup(std::istream& in);

// What a CORE node is, by the two rules that read a setup, side by side: the conversion counts
// objects of type router whose model is not router (plain routers are not mobile); the static
// analysis places every object of type router.
inline bool isConversionNode(const ImnObject& object) { return object.type == "router" && object.model != "router"; }
inline bool isPlacementNode(const ImnObject& object) { return object.type == "router"; }
inline bool isWlan(const ImnObject& object) { return object.type == "wlan"; }

// The nodes of a CORE scenario by the conversion's rule.
int countCoreNodes(const std::vector<ImnObject>& objects);

// The range of the first wlan that states one; empty optional when none does.
std::optional<double> wlanRange(const std::vector<ImnObject>& objects);
