// The one-second model (design timing), as command files always convert: each node replayed step by
// step from second 1 (conversion/movement_model.h) into one block of the trace, the area and run
// time written as the scenario's kind always wrote them (ScenarioReading::design).
#pragma once

#include "conversion/conversion_settings.h"
#include "core/run_context.h"
#include "scenario/scenario_reading.h"
#include "trace/trace_writer.h"

// Writes the trace of reading's nodes (moves by events or walks of legs); failed (logged) for an
// input that reports positions, which the one-second model has no way to replay, or when the
// trace cannot be written.
Outcome writeDesignTrace(RunContext& context, const ConversionSettings& settings, TraceWriter& trace,
                         const ScenarioReading& reading, double range);
