// Ctrl-C and SIGTERM end a run cleanly: the signal only marks the run interrupted, the long loops
// ask and throw Interrupted, and the unwinding removes every temporary file (staged files discard
// themselves) and leaves every earlier result in place. A second signal ends the process at once.
#pragma once

#include <stdexcept>

namespace platform {

class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error("interrupted") {}
};

// Catches SIGINT and SIGTERM from now on (the tool's main does it once).
void catchInterrupts();

bool interrupted();
// Marks the run interrupted as a signal does (the Python module on KeyboardInterrupt), and clears
// the mark for the next run of a process that goes on.
void requestInterrupt();
void clearInterrupt();

// Throws Interrupted when a signal came.
inline void stopIfInterrupted() {
  if (interrupted()) throw Interrupted();
}

}  // namespace platform
