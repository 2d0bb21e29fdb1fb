// The initial placement of a scenario file, for the static analysis.
//
//   ns-2 (".txt"):  the script's "$node_(k) set X_ / Y_" lines, read as the conversion reads them.
//   OPNET (".xml"): the export's marker rule (conversion/opnet_reader.h).
//   CORE (".imn"):  the setup's placement nodes (conversion/imn_reader.h), at the whole numbers of
//                   their "iconcoords {x y}"; a wlan object's "interface-peer {eX nM}" lines form a
//                   group.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/position.h"
#include "core/run_context.h"
#include "scenario/reading_options.h"

struct StaticPlacement {
  std::vector<Position> positions;
  std::vector<std::vector<int>> wlanGroups;  // CORE: node indexes of each wlan's members, in order
  std::vector<std::string> notes;            // log lines about members that are not nodes
  std::optional<double> range;               // CORE XML: its wireless network's range, if any
  int absent = 0;                            // nodes of the scenario not present in the placement
  bool byWlan = false;                       // CORE setups: linked by wlan, not by range
  std::string beforeStatistics;              // the run log's line before the statistics (ns-2)
  // Of each placed node where the input gives them (ns-2 and reported inputs): its own id, its
  // type and its height; empty otherwise.
  std::vector<std::string> ids;
  std::vector<std::string> types;
  std::vector<double> heights;
  bool hasHeights = false;  // the input gives heights
};

StaticPlacement readNs2Placement(std::istream& in);
StaticPlacement readOpnetPlacement(std::istream& in);
// Nodes are indexed by the rank of their number nK among the router objects.
StaticPlacement readCorePlacement(std::istream& in);
// A CORE XML scenario's devices in id order; empty optional (problem says why) when it cannot be
// read.
std::optional<StaticPlacement> readCoreXmlPlacement(const std::string& text, std::string& problem);

// The kinds table's placement readers: each opens the scenario's file, logs as the static analysis
// always has, and is empty (logged) when the file cannot be opened or read.
std::optional<StaticPlacement> placeNs2(RunContext& context, const filenames::ScenarioFiles& files, const ReadingOptions& options);
std::optional<StaticPlacement> placeOpnet(RunContext& context, const filenames::ScenarioFiles& files, const ReadingOptions& options);
std::optional<StaticPlacement> placeCore(RunContext& context, const filenames::ScenarioFiles& files, const ReadingOptions& options);
std::optional<StaticPlacement> placeCoreXml(RunContext& context, const filenames::ScenarioFiles& files,
                                            const ReadingOptions& options);

