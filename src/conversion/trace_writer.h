// Writes a position trace, the hand-over from the converters to the dynamic analysis:
//
//   <scenario path>
//   <nodes> <refresh interval> <range> <area x> <area y> 0
//   <node> <step> <x> <y>                      one record per second, steps from 1
//   Node <node> has reached its destination.
//   <empty line>                               ... one block per node, in index order ...
//   #
//   <run time>                                 no line end after it
//
// Numbers other than node indices and steps are written in general notation, 6 digits.
#pragma once

#include <fstream>
#include <string>

#include "conversion/movement_model.h"
#include "core/run_context.h"
#include "platform/staged_files.h"

struct TraceParameters {
  int nodeCount = 0;
  double refreshInterval = 0;
  double transmissionRange = 0;
  std::string areaX;  // already formatted: a number, or an integer for OPNET
  std::string areaY;
};

class TraceWriter {
 public:
  TraceWriter(RunContext& context, std::string path) : context_(context), path_(std::move(path)) {}

  // Creates the trace (as a temporary beside it) and writes its title and parameter lines; logs
  // "Unable to create file:" and returns false when it cannot be created.
  bool open(const TraceParameters& parameters);

  void writeRecord(int node, int step, double x, double y);
  // The node's closing line and its empty line.
  void closeBlock(int node);
  // Logs the progress lines after a node: the scenario path, "Running location simulation...",
  // the converter's own lines, and "<finished>/<nodes> complete".
  void logProgress(int finishedNodes, const std::string& converterLines);
  // Simulates every node in index order and writes its block, logging the progress (with the
  // converter's own lines) after each; returns the largest last step.
  int writeSimulatedBlocks(const std::vector<NodeMovement>& nodes, const MovementRules& rules,
                           const std::string& converterLines);
  // Writes the end section, closes the trace and puts it in place of an earlier one; false when
  // a write failed. On success logs that the location information was written. A writer that
  // never finishes leaves the earlier trace as it was.
  bool finish(const std::string& runTime);

 private:
  RunContext& context_;
  std::string path_;
  platform::StagedFiles staged_;
  std::ofstream* out_ = nullptr;
  int nodeCount_ = 0;
};
