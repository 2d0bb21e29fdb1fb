// One run of the tool on a command file, as the entry point and in-process tests start it.
#pragma once

#include <ostream>
#include <string>

#include "core/run_context.h"

// Runs the operation of the command file at path: a failure that no operation caught is reported
// on the console and in the run log; the console ends with "Analysis finished", and a failed run
// names its failure on errors. Returns the exit status: 0 completed, 1 failed.
int runCommandFileToEnd(RunContext& context, std::ostream& errors, const std::string& path);
