// Operation "1" for one listed scenario: its output folder, then the converter of its kind.
#pragma once

#include "conversion/conversion_settings.h"
#include "core/run_context.h"
#include "scenario/scenario_list.h"

// Creates the scenario's output folder and writes its trace at scenario.files.trace() with the
// converter of its kind ("Unrecognizable file type" for an unknown kind). Counts the scenario as
// converted or failed. Completed only when the whole trace was written.
Outcome convertScenario(RunContext& context, const Scenario& scenario, const ConversionSettings& settings);
