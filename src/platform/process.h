// Running another program (gnuplot, Graphviz) without a shell: its arguments are passed as they
// are, so no file name can change what runs.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Runs arguments[0] (looked up in PATH) with the other arguments in workingFolder (empty: this
// one), its standard output and error sent to errorsPath (empty: discarded). The exit status; -1
// when it could not be started or did not exit normally.
int runProgram(const std::vector<std::string>& arguments, const std::string& workingFolder,
               const std::string& errorsPath = "");

}  // namespace platform
