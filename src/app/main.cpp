// Entry point: obtains the command file path, runs its operation, reports and sets the exit status.
#include <exception>
#include <iostream>
#include <string>

#include "core/conversions.h"
#include "app/dispatch.h"
#include "core/lines.h"
#include "core/run_log.h"
#include "app/usage.h"
#include "platform/console.h"

namespace {

std::string askCommandFilePath() {
  std::cout << "Please enter the name of the input command file.\n";
  std::string path;
  readLine(std::cin, path);
  return path;
}

Outcome reportException(RunContext& context, const std::exception& error) {
  std::cout << error.what() << "\n";
  openRunLog(context);
  logFailure(context, std::string(error.what()) + "\n");
  return Outcome::Failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) {
    const std::string argument = argv[1];
    if (argument == "--help" || argument == "--version") {
      (argument == "--help" ? printUsage : printVersion)(std::cout);
      return 0;
    }
  }
  RunContext context;
  const std::string path = argc == 2 ? std::string(argv[1]) : askCommandFilePath();
  Outcome outcome = Outcome::Failed;
  try {
    outcome = runCommandFilePath(context, path);
  } catch (const BadConversion& error) {
    outcome = reportException(context, error);
  } catch (const std::exception& error) {
    outcome = reportException(context, error);
  }
  platform::clearConsole();
  std::cout << "Analysis finished\n";
  if (outcome == Outcome::Completed) return 0;
  std::cout.flush();
  std::cerr << "manetstat: failed, see " << kRunLogName << ": " << failureLine(context) << "\n";
  return 1;
}
