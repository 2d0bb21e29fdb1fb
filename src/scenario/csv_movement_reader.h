// Reads movement as a table, as pandas writes one:
//
//   time,id,x,y            a header naming at least these columns, in any order (others ignored)
//   0,bus1,10.5,20         one row per node and time; a node is present from its first row to
//   1,bus1,11.5,20         its last, linear between them
#pragma once

#include <optional>
#include <string>

#include "scenario/track.h"

std::optional<TrackScenario> readCsvMovement(const std::string& text, InputProblem& problem);
