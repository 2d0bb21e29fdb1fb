// What every reader hands the conversion: one value for every kind of scenario. Its nodes move
// by events (ns-2 and CORE scripts), by legs walked one after another (OPNET trajectories), or
// as reported (SUMO FCD, BonnMotion, The ONE, tables); each node present as its presence says;
// with what the scenario states of its duration and area, its own range and node ids, and how
// the one-second model (design timing) replays it. The conversion chooses the timing and samples it.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "scenario/movement.h"
#include "scenario/track.h"

// What a scenario states of itself: its duration (as written, with the file it is written in)
// and the largest x and y of its area.
struct StatedBounds {
  std::optional<std::string> duration;
  std::string durationFile;
  std::optional<double> maxX, maxY;
};

// The duration "<text>" stated in file, checked: empty with a message when it is not a positive
// number.
std::optional<double> statedDuration(const StatedBounds& stated, std::string& problem);

// The values of "set val(duration)", "set val(x)" and "set val(y)" lines of a simulation
// parameter file (one "set val(<key>) <value>" per line).
StatedBounds readSimulationParameters(std::istream& in, const std::string& path);

// A leg walked after the one before it: towards (x, y) over duration seconds (OPNET).
struct TimedLeg {
  double x = 0;
  double y = 0;
  double duration = 0;
};

// How the one-second model (design timing) replays the scenario, as its converter always has.
struct DesignReplay {
  MovementRules rules;          // for moves by events
  double areaX = 0, areaY = 0;  // the trace header's area
  bool wholeArea = false;       // written as whole numbers (OPNET's limits)
  bool runTimeDecimals = false;  // the end section's run time as "16.000000" (ns-2)
  std::string preamble;         // the run log's line before the first block
  bool clearsConsole = false;   // the console is cleared before it (CORE's converter did)
};

struct ScenarioReading {
  std::vector<std::string> ids;  // each node's own id, in index order

  // The motion: exactly one of these holds the nodes.
  std::vector<NodeMovement> moves;           // by events, from each node's start
  std::vector<std::vector<TimedLeg>> walks;  // legs one after another, from each node's start
  std::vector<Position> walkStarts;
  std::vector<std::vector<std::string>> walkNotes;  // said in the run log before the node's block
  std::optional<TrackScenario> tracks;              // reported positions, with their presence

  Presence presence;  // of moves and walks: one per node when stated; empty: present throughout
  StatedBounds stated;
  std::optional<double> range;  // the scenario's own, used when the run gives none
  DesignReplay design;
  std::string title;            // the trace's title: the scenario as given
  std::string label;            // heads the trace's progress lines
  std::string converterLines;   // what each progress block of the run log adds
  double lastEvent = 0;         // the time of the last event (moves)
  bool movesHaveHeights = false;  // moves by events climb too (a 3-D ns-2 script)

  // Whether the scenario gives heights (z) its positions can be measured in space with.
  bool hasHeights() const { return tracks ? tracks->hasHeights : movesHaveHeights; }
  // Each node's type where the input gives types; "" for the others and for inputs without.
  std::vector<std::string> types() const {
    std::vector<std::string> types(static_cast<size_t>(nodeCount()));
    for (size_t k = 0; tracks && k < tracks->nodes.size(); ++k) types[k] = tracks->nodes[k].type;
    return types;
  }

  int nodeCount() const {
    if (tracks) return static_cast<int>(tracks->nodes.size());
    return static_cast<int>(moves.empty() ? walks.size() : moves.size());
  }
};
