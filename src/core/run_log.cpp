// Opening the run log once per run, and the failure that ends a run.
#include "core/run_log.h"

#include <iostream>
#include <sstream>

#include "core/lines.h"
#include "platform/filesystem.h"

std::string runLogPath(const RunContext& context) { return context.runLogPath.empty() ? kRunLogName : context.runLogPath; }

void openRunLog(RunContext& context) {
  // A second open would replace the log and lose its earlier lines; the runLogFailed test keeps a
  // failed open from being tried and announced again.
  if (context.runLog.is_open() || context.runLogFailed) return;
  if (!context.runLog.open(context.files, runLogPath(context))) {
    context.runLogFailed = true;
    context.console << "Unable to write the run log " << runLogPath(context) << "\n";
  }
}

void recordFailure(RunContext& context, const std::string& message) {
  // An empty failure means none is kept yet, so after "b failed" a later "c failed" changes
  // nothing here, although logFailure still writes both to the log.
  if (context.failure.empty()) context.failure = message;
}

void logFailure(RunContext& context, const std::string& message) {
  context.runLog << message;
  recordFailure(context, message);
}

void logFileFailure(RunContext& context, const std::string& message) {
  // Must come before logFailure, which fills failure: the flag then describes the message that is
  // kept, and a later file failure cannot mark an earlier one of another kind.
  if (context.failure.empty()) context.failureOnFile = true;
  logFailure(context, message);
}

void logNotice(RunContext& context, const std::string& message) {
  context.runLog << message;
  context.console << message;
}

namespace {

// The first (or last) line of in that holds more than blanks.
std::string nonEmptyLine(std::istream& in, bool last) {
  std::string line, found;
  while (readLine(in, line)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // With last set, later lines overwrite this one until the stream ends; it stays empty when all
    // lines are blank.
    found = line;
    if (!last) break;
  }
  return found;
}

}  // namespace

std::string failureLine(const RunContext& context) {
  if (!context.failure.empty()) {
    std::istringstream message(context.failure);
    return nonEmptyLine(message, false);
  }
  // A log that was not opened by this run may have been left by an earlier one, so its file is not
  // read.
  if (!context.runLog.is_open()) return "";
  const std::unique_ptr<std::istream> log = context.files.openForReading(runLogPath(context));
  return log ? nonEmptyLine(*log, true) : "";
}
