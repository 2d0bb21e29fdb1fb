// Reads the activity file SUMO's traceExporter.py writes beside an ns-2 export
// (--ns2activity-output): when each node enters and leaves the simulation.
//
//   $ns_ at 3.0 "$g(1) start"; # SUMO-ID: veh1
//   $ns_ at 73.0 "$g(1) stop"; # SUMO-ID: veh1
//
// A node is present from its start until its stop, the first time it is gone (a start without a
// stop: to the end). Lines of
// other forms are ignored.
#pragma once

#include <istream>
#include <map>
#include <vector>

#include "scenario/movement.h"

// The presence of each node number the file names.
std::map<long long, NodePresence> readActivity(std::istream& in);
