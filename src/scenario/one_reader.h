// Reads The ONE's external movement:
//
//   0 600 0 1000 0 800     minTime maxTime minX maxX minY maxY
//   0 1 10.5 20            time id x y, one line per node and time; a node is present from its
//   1 1 11.5 20            first line to its last, linear between them
#pragma once

#include <optional>
#include <string>

#include "scenario/track.h"

// Whether a first line is The ONE's header: six numbers (which tells such a ".txt" from an ns-2
// script).
bool isOneHeader(const std::string& line);

std::optional<TrackScenario> readOneMovement(const std::string& text, InputProblem& problem);
