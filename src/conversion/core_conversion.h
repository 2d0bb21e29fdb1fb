// Converts one CORE scenario (setup file and trajectory file) into a position trace.
#pragma once

#include "conversion/conversion_settings.h"
#include "core/file_names.h"
#include "core/run_context.h"

// Reads files.input() (the ".imn" setup) and files.coreTrajectory() (the ".scen" trajectory),
// checks that both name the same number of nodes, and writes the trace at files.trace().
// Completed only when the whole trace was written.
Outcome convertCoreScenario(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files);
