// The simulator's clock (core/timing.h): every node's position at t = 0, interval, 2 interval, ...
// up to the scenario's duration, where its events, its legs or its reports put it then, and
// absent where its presence says so.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "conversion/conversion_settings.h"
#include "conversion/exact_motion.h"
#include "core/run_context.h"
#include "scenario/scenario_reading.h"
#include "trace/trace_writer.h"

// False (logged, named by title) when duration in steps of interval is no duration or more samples
// than a trace holds; hint follows the message.
bool withinSampleLimit(RunContext& context, const std::string& title, double duration, double interval,
                       const std::string& hint = "");

// Decides the duration (--duration, else the scenario's statement, else the last arrival or the
// last report) and the area (the box of every position reached, widened to what the scenario
// states), logs them, and writes the trace of reading's nodes with range in its header.
Outcome writeExactTrace(RunContext& context, const ConversionSettings& settings, TraceWriter& trace,
                        const ScenarioReading& reading, double range);

// Where each node of reading is at time t in exact timing; empty while it is absent.
std::vector<std::optional<Position>> positionsAt(const ScenarioReading& reading, double t);
