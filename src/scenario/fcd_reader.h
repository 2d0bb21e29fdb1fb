// Reads SUMO's floating car data (sumo --fcd-output):
//
//   <fcd-export>
//     <timestep time="0.00">
//       <vehicle id="veh0" x="5.10" y="48.20" .../>      also person and container elements
//     </timestep>
//
// A vehicle is present at the timesteps that list it, linear between two consecutive timesteps
// that both list it, absent in a gap. A file written with --fcd-output.geo (SUMO's configuration
// comment holds <fcd-output.geo value="true"/>) has longitude and latitude in x and y: they are
// projected to metres east and north of the south-west corner of the positions, on a sphere of
// the Earth's mean radius (6,371,008.8 m) with the corner's latitude's scale for east.
#pragma once

#include <optional>
#include <string>

#include "scenario/track.h"

// Whether text is an XML document whose root element is "fcd-export".
bool isFcdExport(const std::string& text);

std::optional<TrackScenario> readFcd(const std::string& text, InputProblem& problem);
