// What the statistics of a dynamic analysis at one range are written from: the run's plan as the
// writers of every family read it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/position.h"
#include "core/radio_settings.h"
#include "core/ranges.h"
#include "core/timing.h"
#include "dynamic/contacts.h"
#include "dynamic/journeys.h"
#include "dynamic/movement_metrics.h"

struct AnalysisSettings {
  int nodeCount = 0;
  RangeRun range;      // the range the statistics are of (the first writes every file)
  double areaX = 0;
  double areaY = 0;
  double runTime = 0;   // seconds replayed
  std::vector<std::string> nodeIds;  // the scenario's own id of each node; the index when empty
  double interval = 1;               // seconds between samples
  SampleClock clock;                 // the samples' seconds as written
  double duration = 0;               // the scenario's seconds analysed, for scenario.csv
  bool sampledSources = false;       // --sources: samples.csv ends with the intervals' half-widths
  Position origin;                   // the area's corner (exact timing)
  const MovementSummary* movement = nullptr;  // how the nodes move; none: movement columns empty
  // The nodes have places; without them (recorded contacts) no metre, coverage or movement figure,
  // and only the tidy and link tables.
  bool placed = true;
  std::vector<std::string> nodeTypes;  // with ranges by type: each node's type, a column of nodes.csv
  const RadioSettings* radio = nullptr;  // a radio beyond the disk: its columns end scenario.csv
  std::optional<JourneySettings> journeys;  // journeys.csv and three scenario.csv columns
  std::vector<ContactFormat> contacts;      // the contact files written, with the ids beside them
  ContactSettings contactSettings;
};

// The scenario's own id of node, or its index.
std::string nodeIdOf(const AnalysisSettings& settings, int node);
