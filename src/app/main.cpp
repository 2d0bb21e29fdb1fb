// Entry point: chooses the way in, runs it and sets the exit status.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/entry.h"
#include "app/run.h"
#include "app/usage.h"
#include "core/lines.h"
#include "platform/console.h"
#include "platform/interrupt.h"

namespace {

// Turns the program's arguments into one way of running and an exit status. main prepares the run
// context, lets chooseEntry decide, and then prints a text and returns 0, refuses an unknown word
// with 1, or returns the status of the subcommand or command file it ran. Only the Prompt case
// leaves the switch, and it asks for the path on standard output before running it as a command
// file.
std::string askCommandFilePath() {
  std::cout << "Please enter the name of the input command file.\n";
  std::string path;
  readLine(std::cin, path);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  platform::catchInterrupts();
  RunContext context;
  context.clearsScreen = platform::standardOutputIsTerminal();
  // The choice looks at the context's own file system, because an existing file and a folder of
  // the same name lead to different entries.
  const EntryChoice choice = chooseEntry(context.files, arguments);
  switch (choice.entry) {
    case Entry::Overview:
      printUsage(std::cout);
      return 0;
    case Entry::Version:
      printVersion(std::cout);
      return 0;
    case Entry::AllHelp:
      printAllHelp(std::cout);
      return 0;
    case Entry::Completion:
      printBashCompletion(std::cout);
      return 0;
    case Entry::Unknown:
      std::cerr << unknownSubcommandLine(arguments.front(), choice.nearest) << "\n";
      return 1;
    case Entry::Subcommand:
      return runSubcommand(context, std::cout, std::cerr, choice.arguments);
    case Entry::CommandFile:
      return runCommandFileToEnd(context, std::cerr, arguments.front());
    case Entry::Prompt:
      break;
  }
  return runCommandFileToEnd(context, std::cerr, askCommandFilePath());
}
