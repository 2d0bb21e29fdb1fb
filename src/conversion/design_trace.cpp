// Replaying each node step by step into its block.
#include "conversion/design_trace.h"

#include <algorithm>

#include "conversion/movement_model.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "platform/interrupt.h"

namespace {

// Every node's block from its events; the largest last step.
int writeMoves(RunContext& context, TraceWriter& trace, const ScenarioReading& reading) {
  int runTime = 0;
  for (int node = 0; node < static_cast<int>(reading.moves.size()); ++node) {
    platform::stopIfInterrupted();
    const int lastStep = simulateNode(reading.moves[static_cast<size_t>(node)], reading.design.rules,
                                      [&](int step, double x, double y) { trace.writeRecord(node, step, x, y); });
    if (lastStep == kMaxSteps) context.runLog << "Node " << node << " block ended at step " << kMaxSteps << "\n";
    runTime = std::max(runTime, lastStep);
    trace.closeBlock(node);
    trace.logProgress(node + 1, reading.converterLines);
  }
  return runTime;
}

// One node's walk, leg after leg from its start, one step per second; its last step (a node
// without legs has one record, at its start).
int walkLegs(TraceWriter& trace, int node, Position at, const std::vector<TimedLeg>& legs) {
  int step = 0;
  for (const TimedLeg& target : legs) {
    Leg leg = legInSteps(at, target.x, target.y, target.duration);
    do {
      stepAlong(at, leg);
      trace.writeRecord(node, ++step, at.x, at.y);
    } while (!leg.hasArrived() && step < kMaxSteps);
    if (step >= kMaxSteps) break;
  }
  if (step == 0) trace.writeRecord(node, ++step, at.x, at.y);  // every node has a block
  return step;
}

// Every node's block from its walk; the run time, one past the largest last step.
int writeWalks(RunContext& context, TraceWriter& trace, const ScenarioReading& reading) {
  int runTime = 0;
  for (int node = 0; node < static_cast<int>(reading.walks.size()); ++node) {
    platform::stopIfInterrupted();
    const size_t at = static_cast<size_t>(node);
    for (const std::string& note : reading.walkNotes[at]) context.runLog << note;
    runTime = std::max(runTime, walkLegs(trace, node, reading.walkStarts[at], reading.walks[at]) + 1);
    trace.closeBlock(node);
    trace.logProgress(node + 1, reading.converterLines);
  }
  return runTime;
}

}  // namespace

Outcome writeDesignTrace(RunContext& context, const ConversionSettings& settings, TraceWriter& trace,
                         const ScenarioReading& reading, double range) {
  const DesignReplay& design = reading.design;
  if (!trace.open({reading.title, reading.nodeCount(), settings.refreshInterval, range, design.areaX, design.areaY, design.wholeArea,
                   settings.duration, reading.ids})) {
    return Outcome::Failed;
  }
  if (design.clearsConsole) context.clearConsole();
  context.runLog << design.preamble;
  const int runTime = reading.moves.empty() ? writeWalks(context, trace, reading) : writeMoves(context, trace, reading);
  return trace.finish(runTime, design.runTimeDecimals ? RunTimeText::SixDecimals : RunTimeText::Whole) ? Outcome::Completed
                                                                                                        : Outcome::Failed;
}
