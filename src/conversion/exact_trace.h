// A trace of exact timing (core/timing.h): every node's position at t = 0, interval, 2 interval,
// ... up to the scenario's duration, where its events put it then.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conversion/conversion_settings.h"
#include "conversion/exact_motion.h"
#include "core/run_context.h"
#include "trace/trace_writer.h"

// What a scenario states of itself: its duration (as written, with the file it is written in)
// and the largest x and y of its area.
struct StatedBounds {
  std::optional<std::string> duration;
  std::string durationFile;
  std::optional<double> maxX, maxY;
};

// The duration "<text>" stated in file, checked: empty with a message when it is not a positive
// number.
std::optional<double> statedDuration(const StatedBounds& stated, std::string& problem);

// The values of "set val(duration)", "set val(x)" and "set val(y)" lines of a simulation
// parameter file (one "set val(<key>) <value>" per line).
StatedBounds readSimulationParameters(std::istream& in, const std::string& path);

// Where a node is at time t; empty while it is absent.
using PositionAt = std::function<std::optional<Position>(size_t node, double t)>;

// False (logged, named by title) when duration in steps of interval is no duration or more samples
// than a trace holds.
// hint follows the message.
bool withinSampleLimit(RunContext& context, const std::string& title, double duration, double interval,
                       const std::string& hint = "");

// Opens the trace with parameters' title, count, interval, range and ids over area's box, and
// writes every node's position at t = 0, interval, ... up to duration, then the end section.
Outcome writeSamples(TraceWriter& trace, TraceParameters parameters, const Box& area, double duration,
                     const PositionAt& at, const std::string& converterLines);

// Decides the duration (--duration, else the scenario's statement, else the last arrival), logs
// it, and writes the trace of nodes with parameters' title, count, interval, range and ids; the
// area is the box of every position reached, widened to the stated [0, max x] x [0, max y].
// presence holds one entry per node when the scenario says when its nodes take part (an absent
// node is written so at its samples); without it every node is present throughout.
Outcome writeExactTrace(RunContext& context, const ConversionSettings& settings, TraceWriter& trace,
                        TraceParameters parameters, const std::vector<NodeMovement>& nodes, const StatedBounds& stated,
                        const std::string& converterLines, const Presence& presence = {});
