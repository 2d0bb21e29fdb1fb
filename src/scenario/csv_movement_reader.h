// Reads movement as a table, as pandas writes one:
//
//   time,id,x,y            a header naming at least these columns, in any order (others ignored;
//   0,bus1,10.5,20         fields quoted as RFC 4180 says, a UTF-8 byte-order mark dropped); one
//   1,bus1,11.5,20         row per node and time; a node is present from its first row to its
//                          last, linear between them; a "z" column gives heights, a "type"
//                          column each node's type (its first row's)
#pragma once

#include <istream>
#include <optional>

#include "scenario/reading_options.h"
#include "scenario/track.h"

std::optional<TrackScenario> readCsvMovement(std::istream& in, InputProblem& problem, const ReadingOptions& options = {});

// Whether the table in `in` begins with a header that names time, id, x and y: a movement table,
// not a table of another kind beside one (stations, edges, a study).
bool hasMovementHeader(std::istream& in);
