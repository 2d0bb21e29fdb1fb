// Writes a position trace, the hand-over from the converters to the dynamic analysis. Numbers
// other than node indices and steps are written exactly, with at least 6 significant digits
// (formatRoundTrip), but for the converters' own forms of the area and the run time
// (TraceParameters, RunTimeText).
// The layout: trace/trace_format.h.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "platform/staged_files.h"

struct TraceParameters {
  std::string title;  // the first line: the scenario as it was given
  int nodeCount = 0;
  double refreshInterval = 0;
  double transmissionRange = 0;
  double areaX = 0;
  double areaY = 0;
  bool wholeArea = false;  // the area as whole numbers (OPNET's limits), else general notation
  int duration = 0;        // > 0: every block ends at this step, and the run time is it
  std::vector<std::string> nodeIds;  // the scenario's own id of each node, written beside the trace
  std::vector<std::string> nodeTypes{};  // each node's type, written beside the trace when given
  bool exact = false;  // exact timing: the timing line with the area's corner, records by time
  double minX = 0, minY = 0;
  bool heights = false;  // exact timing: each record ends with the node's height
};

// How the end section writes the run time: "16" or "16.000000" (ns-2).
enum class RunTimeText { Whole, SixDecimals };

class TraceWriter {
 public:
  // progressLabel heads the progress lines of the run log.
  TraceWriter(RunContext& context, std::string path, std::string progressLabel)
      : context_(context), path_(std::move(path)), label_(std::move(progressLabel)), staged_(context.files) {}

  // Creates the trace (as a temporary beside it) and writes its title and parameter lines; logs
  // "Unable to create file:" and returns false when it cannot be created.
  bool open(const TraceParameters& parameters);

  void writeRecord(int node, int step, double x, double y);
  // Exact timing: node's record of the sample at time t (with its height z in a trace of heights).
  void writeSample(int node, double t, double x, double y, double z = 0);
  // Exact timing: node is absent at the sample at time t. Absences at consecutive samples of a
  // block are written as one line when the run ends.
  void writeAbsence(int node, double t);
  // The node's closing line and its empty line.
  void closeBlock(int node);
  // Logs the progress lines after a node: the progress label, "Running location simulation...",
  // the converter's own lines, and "<finished>/<nodes> complete".
  void logProgress(int finishedNodes, const std::string& converterLines);
  // Writes the end section, closes the trace and puts it in place of an earlier one; false when
  // a write failed. On success logs that the location information was written. A writer that
  // never finishes leaves the earlier trace as it was.
  bool finish(int runTime, RunTimeText text);
  // Exact timing: the end section holds the duration.
  bool finishExact(double duration);

 private:
  RunContext& context_;
  std::string path_;
  std::string label_;
  int duration_ = 0;
  int lastStep_ = 0;  // of the block being written
  double lastX_ = 0, lastY_ = 0;
  platform::StagedFiles staged_;
  std::ostream* out_ = nullptr;
  // Puts the written trace in place; false (logged) when that failed, or when a number written
  // was not finite (then nothing is put in place).
  bool commit();
  // The run of absences not yet written: its node, its first sample's time and its length.
  int absentNode_ = 0;
  double absentFrom_ = 0;
  long long absences_ = 0;
  void writeAbsences();
  bool finite_ = true;
  bool heights_ = false;
  int nodeCount_ = 0;
};
