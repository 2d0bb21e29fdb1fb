// Reads BonnMotion's own format: "<name>.movements.gz", one line per node of waypoints
// "t x y t x y ..." (the node reaches (x, y) at t, linear between them), with "<name>.params"
// beside it ("x=", "y=", "duration=", "nn=" among its "key=value" lines). A scenario whose
// parameters hold "z=" is three-dimensional: its waypoints are "t x y z", read for x and y.
// Every node is present throughout.
#pragma once

#include <optional>
#include <string>

#include "scenario/track.h"

// The parameters' text and the movements' (unzipped); problems of the parameters have line 0 and
// a what that starts with "params: ".
std::optional<TrackScenario> readBonnMotion(const std::string& parameters, const std::string& movements,
                                            InputProblem& problem);
