// A run from its start to its exit status, the same for the command file and the subcommands.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "core/run_context.h"

// Runs operation to its end: a BadConversion (or, as a last resort, any other standard exception)
// that it throws is said on the console and in the run log, and fails the run. Then closing writes
// the front end's last words (a command file's "Analysis finished", or a flag run's tally line), and
// a failed run names its failure on errors. Returns the exit status: 0 completed, 1 failed.
int runToEnd(RunContext& context, std::ostream& errors, const std::function<Outcome()>& operation,
             const std::function<void(Outcome)>& closing);

// Runs the operation of the command file at path through runToEnd; the console ends with
// "Analysis finished".
int runCommandFileToEnd(RunContext& context, std::ostream& errors, const std::string& path);
