// The tool's run on a memory file system.
#include "memory_workspace.h"

#include <sstream>

#include "app/cli.h"
#include "app/run.h"

namespace testing_support {

// The name must stay the one runWritten passes to the runner, which takes the commands from that
// file and not from an argument.
ToolRun MemoryWorkspace::run(const std::string& commandText, const std::string& stdinText) {
  write("command.txt", commandText);
  return runWritten(stdinText);
}

// Needs command.txt in files_ beforehand, from run or from a test's own write.
ToolRun MemoryWorkspace::runWritten(const std::string& stdinText) {
  std::istringstream input(stdinText);
  std::ostringstream console, errors;
  RunContext context(files_, input, console);
  // A budget of 0 means unset: the context keeps its own default.
  if (recordBudget_ > 0) context.recordBudget = recordBudget_;
  if (spillBudget_ > 0) context.spillBudget = spillBudget_;
  ToolRun result;
  result.exitStatus = runCommandFileToEnd(context, errors, "command.txt");
  result.console = console.str();
  result.errors = errors.str();
  return result;
}

// Null programs selects the machine's own, and threads 0 keeps the context's count. Standard input
// is empty, so a read meets end of input at once.
ToolRun MemoryWorkspace::runFlags(const std::vector<std::string>& arguments, platform::Programs* programs, unsigned threads) {
  std::istringstream input;
  std::ostringstream console, errors;
  RunContext context(files_, input, console, programs ? *programs : platform::machinePrograms());
  if (threads > 0) context.threads = threads;
  if (recordBudget_ > 0) context.recordBudget = recordBudget_;
  if (spillBudget_ > 0) context.spillBudget = spillBudget_;
  ToolRun result;
  result.exitStatus = runSubcommand(context, console, errors, arguments);
  result.console = console.str();
  result.errors = errors.str();
  return result;
}

}  // namespace testing_support
