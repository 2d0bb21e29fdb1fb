// Reads OPNET scenario exports and their trajectory files.
//
// An export's nodes are counted by one of two rules, which may disagree on the same file:
//
//   By element (the conversion): a node element is a line holding "\t\t<node name=\"...\""; it
//   counts when its name is made of digits only, or is empty. Its initial position is the pair of
//   attribute lines that follow a line holding "</ext-attr>" inside the element:
//     \t\t\t<attr name="x position" value="123.4"/>
//     \t\t\t<attr name="y position" value="56.7"/>
//   A first "," in a value is dropped ("1,250.75" is 1250.75). Nodes without a pair start at (0, 0).
//
//   By marker (the static analysis): every two lines that are exactly "\t\t\t</ext-attr>" make
//   one node, whatever its element; after the first of them three lines are passed over and the
//   next two hold x and y from their 35th character, in whole metres ("...value=\"1,250.75\"/>"
//   gives 1250).
//
// Trajectory (<stem>.<n>.trj): lines 1 to 6 skipped, line 7 "Coordinate_Count: <points>", line 8
// skipped, then one line per leg: "x,y,altitude,<h>h<m>m<s>s,..." (blanks around fields allowed).
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/position.h"
#include "core/run_context.h"
#include "scenario/reading_options.h"
#include "scenario/scenario_reading.h"

struct OpnetExport {
  std::vector<Position> starts;  // one per counted node, in file order
  std::vector<std::string> names;  // each counted node's name (digits, or empty)
};

// By element. Throws BadConversion when a position value is not a number.
OpnetExport readOpnetExport(std::istream& in);

// By marker: the nodes' initial positions.
std::vector<Position> readOpnetMarkerPlacement(std::istream& in);

struct TrajectoryLeg {
  double x = 0;
  double y = 0;
  double duration = 0;  // seconds
};

// The number of legs: the point count of line 7 minus one, 0 for a count of 0 (lines 1 to 8 are
// consumed); empty optional for a negative count. Throws BadConversion when the point count is
// not a number.
std::optional<int> readTrajectoryHeader(std::istream& in);

// One leg line. Throws BadConversion when a field is not a number.
TrajectoryLeg parseTrajectoryLeg(const std::string& line);

// The OPNET export at files.input() with its trajectories ("<stem>/<first trajectory's stem><n>.trj",
// files.opnetTrajectories()), as the kinds table's reader: each node walks its legs one after
// another from its initial position (a node without a trajectory file stays there, with a note);
// the area comes from options.area. Logs what it reads; empty (logged) without an area, without a
// trajectory, or after a leg that cannot be walked.
std::optional<ScenarioReading> readOpnetReading(RunContext& context, const filenames::ScenarioFiles& files,
                                                const ReadingOptions& options);
