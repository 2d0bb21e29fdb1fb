// Converts one OPNET scenario export and its trajectory files into a position trace.
#pragma once

#include "conversion/conversion_settings.h"
#include "core/file_names.h"
#include "core/run_context.h"

// Reads files.input() (the export) and the ".trj" files of files.opnetTrajectories(); writes the
// trace at files.trace() with the area limits of settings. Completed only when the whole trace
// was written.
Outcome convertOpnetScenario(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files);
