// Trace text, written as the converters simulate.
#include "trace/trace_writer.h"

#include <algorithm>
#include <cmath>

#include "core/lines.h"
#include "core/messages.h"
#include "trace/trace_format.h"
#include "core/file_names.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "core/timing.h"
#include "platform/filesystem.h"

bool TraceWriter::open(const TraceParameters& parameters) {
  out_ = staged_.create(path_);
  if (out_ == nullptr) {
    staged_.discard();
    logFileFailure(context_, messages::unableToCreate(path_));
    return false;
  }
  nodeCount_ = parameters.nodeCount;
  // Starts the check that the later writes can only turn false: one infinite or NaN number
  // anywhere makes commit() discard the whole trace. The area's corner counts even when no timing
  // line is written.
  finite_ = std::isfinite(parameters.areaX) && std::isfinite(parameters.areaY) && std::isfinite(parameters.minX) &&
            std::isfinite(parameters.minY);
  if (!parameters.nodeIds.empty()) {
    // Beside the trace, put in place with it.
    const size_t separator = path_.find_last_of("/\\");
    // Keeps the separator, so "out/run.txt" gives "out/"; a bare file name gives an empty folder
    // and the ids get a bare name too.
    const std::string folder = separator == std::string::npos ? "" : path_.substr(0, separator + 1);
    if (std::ostream* ids = staged_.create(folder + filenames::kNodeIds)) {
      for (const std::string& id : parameters.nodeIds) *ids << oneLine(id) << '\n';  // one line each
    }
    std::ostream* types = parameters.nodeTypes.empty() ? nullptr : staged_.create(folder + filenames::kNodeTypes);
    // Without a types stream the loop runs over an empty list, so the null pointer is never
    // dereferenced.
    for (const std::string& type : types ? parameters.nodeTypes : std::vector<std::string>{}) *types << oneLine(type) << '\n';
  }
  // 0, also for a negative duration, means no fixed length: blocks are neither cut nor filled up,
  // and finish() keeps the run time it is given.
  duration_ = std::max(0, parameters.duration);
  const auto area = [&](double value) {
    // The cast drops the decimals rather than rounding: 800.7 is written as 800.
    return parameters.wholeArea ? std::to_string(static_cast<long long>(value)) : formatRoundTrip(value);
  };
  *out_ << oneLine(parameters.title) << "\n"
        << parameters.nodeCount << " " << formatRoundTrip(parameters.refreshInterval) << " "
        << formatRoundTrip(parameters.transmissionRange) << " " << area(parameters.areaX) << " "
        << area(parameters.areaY) << " 0\n";
  if (parameters.exact) {
    *out_ << trace_format::kExactTimingWords << ' ' << formatRoundTrip(parameters.minX) << ' '
          << formatRoundTrip(parameters.minY) << (parameters.heights ? std::string(" ") + trace_format::kHeightsWord : "") << '\n';
    // Set only under exact timing, so records never carry a height that no timing line announces.
    heights_ = parameters.heights;
  }
  return true;
}

// Only counts while the node stays the same. The time of a further absence is not looked at, so
// the caller must pass consecutive samples: node 0 absent at 3, 4 and 5 becomes one line from 3
// with the count 3.
void TraceWriter::writeAbsence(int node, double t) {
  if (absences_ > 0 && absentNode_ == node) {
    ++absences_;
    return;
  }
  writeAbsences();
  absentNode_ = node;
  absentFrom_ = t;
  absences_ = 1;
}

// Has to run before any later sample, closing line or end section is written, or the pending
// absences would land behind it. With none pending it writes nothing.
void TraceWriter::writeAbsences() {
  if (absences_ == 0) return;
  *out_ << absentNode_ << ' ' << timeText(absentFrom_) << ' ' << trace_format::kAbsent << ' ' << trace_format::kAbsent;
  if (heights_) *out_ << ' ' << trace_format::kAbsent;
  // A single absence carries no count.
  if (absences_ > 1) *out_ << ' ' << absences_;
  *out_ << '\n';
  absences_ = 0;
}

void TraceWriter::writeSample(int node, double t, double x, double y, double z) {
  writeAbsences();
  finite_ = finite_ && std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
  *out_ << node << ' ' << timeText(t) << ' ' << formatRoundTrip(x) << ' ' << formatRoundTrip(y);
  if (heights_) *out_ << ' ' << formatRoundTrip(z);
  *out_ << '\n';
}

void TraceWriter::writeRecord(int node, int step, double x, double y) {
  // Returns before the last position is noted, so closeBlock() fills up from the last record
  // really written.
  if (duration_ > 0 && step > duration_) return;
  lastStep_ = step;
  lastX_ = x;
  lastY_ = y;
  finite_ = finite_ && std::isfinite(x) && std::isfinite(y);
  *out_ << node << ' ' << step << ' ' << formatRoundTrip(x) << ' ' << formatRoundTrip(y) << '\n';
}

void TraceWriter::closeBlock(int node) {
  writeAbsences();
  if (duration_ > 0) {
    // Repeats the last position up to the duration: with duration 5 and a last record at step 3,
    // steps 4 and 5 are added.
    for (int step = lastStep_ + 1; step <= duration_; ++step) writeRecord(node, step, lastX_, lastY_);
  }
  lastStep_ = 0;
  *out_ << trace_format::closingLine(node) << "\n\n";
}

void TraceWriter::logProgress(int finishedNodes, const std::string& converterLines) {
  context_.clearConsole();
  context_.runLog << label_ << "\nRunning location simulation...\n"
                  << converterLines << finishedNodes << "/" << nodeCount_ << " complete\n";
}

bool TraceWriter::finish(int runTime, RunTimeText text) {
  // Keeps the end section in step with the blocks, which closeBlock() brought to this same step.
  if (duration_ > 0) runTime = duration_;
  *out_ << trace_format::kEndSection << "\n" << (text == RunTimeText::SixDecimals ? formatFixed(runTime, 6) : std::to_string(runTime));
  return commit();
}

bool TraceWriter::finishExact(double duration) {
  writeAbsences();
  *out_ << trace_format::kEndSection << "\n" << formatRoundTrip(duration);
  return commit();
}

bool TraceWriter::commit() {
  // Checked before the staged files are committed, so an earlier trace stays in place.
  if (!finite_) {  // a trace holds numbers only
    staged_.discard();
    context_.clearConsole();
    logFailure(context_, label_ + ": a position lies beyond what a number holds (the scenario's coordinates span more than "
                                  "1e308 m): no trace written\n");
    return false;
  }
  bool moveFailed = false;
  // The result of commit() tests true on failure, hence the negation; moveFailed then picks the
  // message.
  const bool written = !staged_.commit(&moveFailed);
  context_.clearConsole();
  if (!written) {
    logFileFailure(context_, moveFailed ? messages::unableToCreate(path_) : messages::unableToWrite(path_));
    return false;
  }
  context_.runLog << "\nThe location information has been successfully written to:\n"
                  << path_ << "\n\n";
  return true;
}
