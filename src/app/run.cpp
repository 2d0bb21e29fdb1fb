// The run from the command file to the exit status.
#include "app/run.h"

#include <exception>

#include "app/dispatch.h"
#include "core/run_log.h"

namespace {

Outcome reportException(RunContext& context, const std::exception& error) {
  context.console << error.what() << "\n";
  openRunLog(context);
  logFailure(context, std::string(error.what()) + "\n");
  return Outcome::Failed;
}

}  // namespace

int runCommandFileToEnd(RunContext& context, std::ostream& errors, const std::string& path) {
  Outcome outcome = Outcome::Failed;
  try {
    outcome = runCommandFilePath(context, path);
  } catch (const std::exception& error) {  // BadConversion, or as a last resort any other
    outcome = reportException(context, error);
  }
  context.clearConsole();
  context.console << "Analysis finished\n";
  if (outcome == Outcome::Completed) return 0;
  context.console.flush();
  errors << "manetstat: failed, see " << kRunLogName << ": " << failureLine(context) << "\n";
  return 1;
}
