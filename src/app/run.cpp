// The end of every run: what was thrown, the closing words and the exit status.
#include "app/run.h"

#include <exception>

#include "app/dispatch.h"
#include "core/run_log.h"
#include "platform/interrupt.h"

namespace {

// What was thrown stopped the scenario or trace being run: it counts as failed.
Outcome reportException(RunContext& context, const std::exception& error) {
  ++context.tally.failed;
  context.console << error.what() << "\n";
  openRunLog(context);
  logFailure(context, std::string(error.what()) + "\n");
  return Outcome::Failed;
}

}  // namespace

int runToEnd(RunContext& context, std::ostream& errors, const std::function<Outcome()>& operation,
             const std::function<void(Outcome)>& closing) {
  Outcome outcome = Outcome::Failed;
  try {
    outcome = operation();
  } catch (const platform::Interrupted&) {
    // The unwinding removed what was being written; the tally says how far the run came.
    ++context.tally.failed;
    logFailure(context, "Interrupted: the scenario being run was left as it was, without temporary files\n");
    context.progress.clear();
    closing(Outcome::Failed);
    context.console.flush();
    errors << "manetstat: interrupted; what was being written is removed, what was finished is kept (" << runLogPath(context)
           << " says where the run stopped)\n";
    return 130;
  } catch (const std::exception& error) {  // BadConversion, or as a last resort any other
    outcome = reportException(context, error);
  }
  closing(outcome);
  if (outcome == Outcome::Completed) return 0;
  context.console.flush();
  const std::string reason = failureLine(context);
  if (context.runLogFailed) {
    errors << "manetstat: failed (the run log " << runLogPath(context) << " could not be written)";
  } else {
    errors << "manetstat: failed, see " << runLogPath(context);
  }
  errors << (reason.empty() ? "" : ": " + reason) << "\n";
  return 1;
}

int runCommandFileToEnd(RunContext& context, std::ostream& errors, const std::string& path) {
  return runToEnd(
      context, errors, [&] { return runCommandFilePath(context, path); },
      [&](Outcome) {
        context.clearConsole();
        context.console << "Analysis finished\n";
      });
}
