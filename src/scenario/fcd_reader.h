// Reads SUMO's floating car data (sumo --fcd-output) as it streams in, with libxml2's reader
// (no DTD, no external entity, no network):
//
//   <fcd-export>
//     <timestep time="0.00">
//       <vehicle id="veh0" x="5.10" y="48.20" z="0.00" .../>   also person and container elements
//     </timestep>
//
// A vehicle is present at the timesteps that list it, linear between two consecutive timesteps
// that both list it, absent in a gap. A file written with --fcd-output.geo has longitude and
// latitude in x and y: known by SUMO's configuration comment before the root (read as XML: an
// fcd-output.geo element whose value is one of SUMO's words for yes), or by options.geo. They are
// projected to the UTM zone of the positions' centre on WGS84 (scenario/geo_projection.h), or to
// options.utmZone; a position beyond 180 and 90 degrees is refused with its line.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "scenario/reading_options.h"
#include "scenario/track.h"

// Whether text (the start of a file is enough) is XML whose root element is "fcd-export".
bool isFcdExport(const std::string& text);

std::optional<TrackScenario> readFcd(std::istream& in, const ReadingOptions& options, InputProblem& problem);
