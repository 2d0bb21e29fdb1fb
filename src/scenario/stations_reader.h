// Reads the roadside stations a run adds beside the moving nodes, a table such as
//
//   id,x,y,type,range      id, x and y in any order, z (a height), type and range optional
//   rsu1,500,20,rsu,600    (metres); one row per station, fields quoted as RFC 4180 says
//   rsu2,1500,20,,
//
// A station's range, when given, is its own; else its type's, else the run's.
#pragma once

#include <istream>
#include <optional>
#include <vector>

#include "core/radio_settings.h"
#include "scenario/track.h"

std::optional<std::vector<Station>> readStations(std::istream& in, InputProblem& problem);
