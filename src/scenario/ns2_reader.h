// Reads an ns-2 movement script line by line:
//
//   $node_(3) set X_ 150.0                        initial position (untimed; Y_ likewise, Z_ ignored)
//   $ns_ at 10.5 "$node_(3) setdest 200 80 4.5"   movement event: destination x, y and speed
//   $ns_ at 2.0 "$god_ set-dist 1 2 1"            anything else, and lines starting with #, ignored
//   set RoutingAgent [$node_(3) agent 255]        binds the name to node 3's agent, until bound again
//   $ns_ at 50.7 "$RoutingAgent activate"         switches the node bound then on (deactivate: off)
//
// A setdest may carry a fourth number: in a 3-D script (one with untimed "set Z_" lines, as
// BonnMotion's 3-D export writes) its numbers are x, y, z and speed, the speed along the 3-D leg
// (exact timing; design timing has no height and skips it with a note); otherwise they are x, y,
// speed and a word BonnMotion writes there (a node's status), ignored and counted. A node's switches give its presence
// (scenario/presence.h); other commands to an agent are counted.
// Nodes are known by their number k in $node_(k): the nodes are the numbers with an untimed
// X_ line, and a node's index is the rank of its number among them. Fields may be separated by
// blanks or tabs; lines may stand in any order; a trailing ";" ends a command and is dropped.
// Skipped with a note: a position whose value is not a number or lies beyond 1e9 m of the origin
// (it neither sets the position nor makes a node); a setdest that is malformed, has a negative
// time or speed, a time past the last step a trace holds (1,000,000) or a destination beyond
// 1e9 m.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/position.h"
#include "core/run_context.h"
#include "scenario/movement.h"
#include "scenario/reading_options.h"
#include "scenario/scenario_reading.h"

// What reading a script noticed besides its commands, for the messages of a flag run.
struct ScriptReading {
  int notUnderstood = 0;       // lines that are none of the above (blank lines, comments, "$god_"
  int firstNotUnderstood = 0;  // and "set god_" lines and Z_ positions are understood)
  std::string firstText;
  int cutAt = 0;                    // a last line without its line end that is not understood
  std::vector<long long> withoutY;  // node numbers with an X_ line but no Y_ line
  int extraSetdestWords = 0;        // setdest lines with a fourth word
  int otherAgentCommands = 0;       // timed commands to an agent other than activate and deactivate
  int skipped = 0;                  // position and setdest lines skipped (each with a note)
  int firstSkipped = 0;
};

// What a script's comments state of the scenario: "max x", "max y" (setdest's and CORE's
// headers) and "max time" (CORE's), each after ":" or "=".
struct StatedScenario {
  std::optional<double> maxX, maxY;
  std::optional<std::string> duration;  // as written; the converter checks it
};

struct Ns2Scenario {
  std::vector<long long> nodeNumbers;  // in index order (ascending)
  std::vector<Position> starts;        // initial position of each node
  std::vector<double> heights;         // initial "Z_" of each node (0 without)
  bool threeD = false;                 // some node has an untimed "Z_"
  std::vector<MovementEvent> events;   // node = index; in file order
  std::optional<std::string> summary;  // the first comment line that begins with "# nodes:"
  std::vector<std::string> notes;      // log lines about skipped lines (in line order), then
                                       // about events of nodes without an initial position
  ScriptReading reading;
  StatedScenario stated;
  std::vector<std::vector<PresenceSwitch>> switches;  // per node index, in time order; empty for most
};

// Read as the simulator runs it (followsSimulator), a timed "set X_"/"set Y_" is an event (PlaceX,
// PlaceY), and a node with events but no initial position is a node at (0, 0) (with a note); in
// the one-second model's reading the first is skipped with a note and the second's events are dropped.
Ns2Scenario readNs2Scenario(std::istream& in, bool followsSimulator = false);

// The movement of each of count nodes: its start, the last time-zero event naming it as its first
// target, and its own events. Nodes the script does not name stand at (0, 0).
std::vector<NodeMovement> nodeMovements(const Ns2Scenario& scenario, int count);

// The scenario of the ns-2 script at files.input(), with the companions its conversion reads
// (files.companion: ".ns_params", SUMO's ".activity.txt" or ".activity.tcl"), as the kinds table's
// reader: logs what it reads (the nodes and their starts, the lines skipped), and in a flag run
// (options.namesFaults) fails a script without a node or cut short and counts the lines it does not
// understand on the console. Empty (logged) when it cannot be converted.
std::optional<ScenarioReading> readNs2Reading(RunContext& context, const filenames::ScenarioFiles& files,
                                              const ReadingOptions& options);
