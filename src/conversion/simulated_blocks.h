// The converters' common loop: simulate each node and write its block of the trace.
#pragma once

#include <string>
#include <vector>

#include "conversion/movement_model.h"
#include "core/run_context.h"
#include "trace/trace_writer.h"

// Simulates every node in index order and writes its block, logging the progress (with the
// converter's own lines) after each; returns the largest last step.
int writeSimulatedBlocks(RunContext& context, TraceWriter& trace, const std::vector<NodeMovement>& nodes,
                         const MovementRules& rules, const std::string& converterLines);
