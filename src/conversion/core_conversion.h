// Converts one CORE scenario (setup file and trajectory file) into a position trace.
#pragma once

#include "conversion/conversion_settings.h"
#include "core/file_names.h"
#include "core/run_context.h"
#include "platform/filesystem.h"

// Reads files.input() (the ".imn" setup) and files.coreTrajectory() (the ".scen" trajectory),
// checks that both name the same number of nodes, and writes the trace at files.trace().
// Completed only when the whole trace was written.
Outcome convertCoreScenario(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files);

// A CORE XML scenario: its devices, its wireless network's range (when the run gave none, see
// Ranges::fromScenario) and its ns2script movement file (coreMovementPath). A setdest of speed 0
// moves the node to its destination in one step, as CORE does.
Outcome convertCoreXmlScenario(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files);

// The movement file a CORE XML scenario at scenarioPath names: as written when it exists, else
// the file of that name beside the scenario, else the one file beside it whose name ends in that
// name (a script copied with a prefix).
std::string coreMovementPath(platform::FileSystem& files, const std::string& scenarioPath, const std::string& named);
