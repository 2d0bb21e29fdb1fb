// Entry point: obtains the command file path, runs its operation and sets the exit status.
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/run.h"
#include "app/usage.h"
#include "core/lines.h"
#include "platform/console.h"

namespace {

std::string askCommandFilePath() {
  std::cout << "Please enter the name of the input command file.\n";
  std::string path;
  readLine(std::cin, path);
  return path;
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
  context.clearsScreen = platform::standardOutputIsTerminal();
  if (argc >= 2 && isSubcommand(argv[1])) {
    return runSubcommand(context, std::cout, std::cerr, std::vector<std::string>(argv + 1, argv + argc));
  }
  const std::string path = argc == 2 ? std::string(argv[1]) : askCommandFilePath();
  return runCommandFileToEnd(context, std::cerr, path);
}
