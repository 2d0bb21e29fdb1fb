// Reads BonnMotion's own format: "<name>.movements.gz" with "<name>.params" beside it
// ("key=value" lines; "x=", "y=", "duration=", "nn=" and "model=" are read, each at most once).
//
//   #3D                              a comment (BonnMotion marks a 3-D file so)
//   0.0 10 20 5.5 40 20 ...          one line per node of waypoints "t x y" ("t x y z" in 3-D):
//                                    the node reaches (x, y) at t, linear between them
//
// A scenario is three-dimensional when its parameters say "J=3D" or give "z=", or its first line
// is "#3D"; z is kept with each point. "x=" and "y=" are numbers of at least 0, "duration=" a
// positive number, "nn=" a positive whole number that must match the nodes. Every node is present throughout.
//
// DisasterArea ("model=DisasterArea") writes one number per line, in waypoints "t x y status"
// ("t x y z status" in 3-D); a node starts at t = 0 and ends at the duration. Status 1 switches
// the node on, 2 off, 0 leaves it; before its first status word a node is in the other state (a
// node first switched off was on, one first switched on was off), and a node without one is on
// throughout. A node is present while it is on.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "scenario/track.h"

// The parameters' text and the movements (unzipped); problems of the parameters have line 0 and
// a what that starts with "params: ".
std::optional<TrackScenario> readBonnMotion(const std::string& parameters, std::istream& movements, InputProblem& problem,
                                            const SpillPlace& spill = {});
