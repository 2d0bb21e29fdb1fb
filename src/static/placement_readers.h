// The initial placement of a scenario file, for the static analysis.
//
//   ns-2 (".txt"):  the script's "$node_(k) set X_ / Y_" lines, read as the conversion reads them.
//   OPNET (".xml"): two lines "\t\t\t</ext-attr>" per node; after the first, three lines are passed
//                   over and the next two hold x and y from their 35th character, whole metres:
//                   "...value=\"1,250.75\"/>" gives 1250.
//   CORE (".imn"):  every object of type router is a node, at the whole numbers of its
//                   "iconcoords {x y}"; a wlan object's "interface-peer {eX nM}" lines form a group.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "topology/links.h"

struct StaticPlacement {
  std::vector<Position> positions;
  std::vector<std::vector<int>> wlanGroups;  // CORE: node indexes of each wlan's members, in order
  std::vector<std::string> notes;            // log lines about members that are not nodes
};

StaticPlacement readNs2Placement(std::istream& in);
StaticPlacement readOpnetPlacement(std::istream& in);
// Nodes are indexed by the rank of their number nK among the router objects.
StaticPlacement readCorePlacement(std::istream& in);

