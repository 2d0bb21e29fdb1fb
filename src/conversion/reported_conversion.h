// The converter of inputs that report positions at times (CSV, The ONE, BonnMotion, SUMO FCD):
// always exact timing, with each node present while its input reports it.
#pragma once

#include "conversion/conversion_settings.h"
#include "core/file_names.h"
#include "core/run_context.h"
#include "scenario/scenario_kind.h"

Outcome convertReportedScenario(RunContext& context, const ConversionSettings& settings,
                                const filenames::ScenarioFiles& files, ScenarioKind kind);
