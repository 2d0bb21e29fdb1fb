// Simulating every node of a scenario into its trace block.
#include "conversion/simulated_blocks.h"

#include <algorithm>

#include "platform/interrupt.h"

// With no nodes the result is 0. Otherwise it is the longest block: last steps of 4 and 5 give 5.
int writeSimulatedBlocks(RunContext& context, TraceWriter& trace, const std::vector<NodeMovement>& nodes,
                         const MovementRules& rules, const std::string& converterLines) {
  int runTime = 0;
  for (int node = 0; node < static_cast<int>(nodes.size()); ++node) {
    // Checked once per node, so a block already begun is simulated to its end before this loop
    // reacts.
    platform::stopIfInterrupted();
    const int lastStep = simulateNode(nodes[static_cast<size_t>(node)], rules,
                                      [&](int step, double x, double y) { trace.writeRecord(node, step, x, y); });
    // The last step equals the limit when the simulation was cut off there, which the trace itself
    // does not say.
    if (lastStep == kMaxSteps) context.runLog << "Node " << node << " block ended at step " << kMaxSteps << "\n";
    runTime = std::max(runTime, lastStep);
    trace.closeBlock(node);
    trace.logProgress(node + 1, converterLines);
  }
  return runTime;
}

