// Running another program (gnuplot, Graphviz) without a shell, behind a seam: the machine's
// programs for a run, a stand-in for tests. Arguments are passed as they are, so no file name
// can change what runs.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ProgramResult {
  int status = -1;      // the exit status; 127 when it could not be run, -1 when it did not exit
  std::string printed;  // what it wrote on standard output and standard error
};

class Programs {
 public:
  virtual ~Programs() = default;
  // Runs arguments[0] (looked up in PATH) with the other arguments in workingFolder.
  virtual ProgramResult run(const std::vector<std::string>& arguments, const std::string& workingFolder) = 0;
};

// The machine's programs, started with fork and exec.
Programs& machinePrograms();

}  // namespace platform
