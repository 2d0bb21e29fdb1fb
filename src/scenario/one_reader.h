// Reads The ONE's external movement:
//
//   0 600 0 1000 0 800     minTime maxTime minX maxX minY maxY (and minZ maxZ, as BonnMotion's 3-D
//                          export writes): the run lasts to maxTime, the box widens the area
//   0 1 10.5 20            time id x y (and z, after a header of eight numbers: the height, which
//                          The ONE ignores), one line per node and time: linear between them; a node
//   1 1 11.5 20            is present from its first line on and holds its last position to the
//                          end of the run, as The ONE keeps it
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "scenario/reading_options.h"
#include "scenario/track.h"

// Whether a first line is The ONE's header: six or eight numbers (which tells such a ".txt" from an
// ns-2 script).
bool isOneHeader(const std::string& line);

// options: its spill, the unit of its times (the header's too), and with geo its x and y as
// longitude and latitude, projected as every kind of degrees is.
std::optional<TrackScenario> readOneMovement(std::istream& in, InputProblem& problem, const ReadingOptions& options = {});
