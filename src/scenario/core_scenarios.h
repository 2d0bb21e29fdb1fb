// The CORE scenarios as the kinds table reads them: a setup file ".imn" with its ns-2 style
// trajectory ".scen" beside it, and a CORE 7 scenario ".xml" with the ns2script movement file it
// names. Each logs what it reads; empty (logged) when it cannot be converted.
#pragma once

#include <optional>
#include <string>

#include "core/file_names.h"
#include "core/run_context.h"
#include "platform/filesystem.h"
#include "scenario/reading_options.h"
#include "scenario/scenario_reading.h"

// The setup's nodes (router objects whose model is not router) moved by the trajectory, which must
// name as many nodes (its "# nodes:" summary line, or its distinct node numbers); the range of the
// setup's wlan as the scenario's own.
std::optional<ScenarioReading> readCoreReading(RunContext& context, const filenames::ScenarioFiles& files,
                                               const ReadingOptions& options);

// The devices (in id order) moved by the script's events of the same numbers; a setdest of speed 0
// moves the node to its destination at once, as CORE does. The wireless network's range as the
// scenario's own.
std::optional<ScenarioReading> readCoreXmlReading(RunContext& context, const filenames::ScenarioFiles& files,
                                                  const ReadingOptions& options);

// The movement file a CORE XML scenario at scenarioPath names: as written when it exists, else
// the file of that name beside the scenario, else the one file beside it whose name ends in that
// name (a script copied with a prefix).
std::string coreMovementPath(platform::FileSystem& files, const std::string& scenarioPath, const std::string& named);
