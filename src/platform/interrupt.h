// Ctrl-C and SIGTERM end a run cleanly: the signal only marks the run interrupted, the long loops
// ask and throw Interrupted, and the unwinding removes every temporary file (staged files discard
// themselves) and leaves every earlier result in place. A second signal ends the process at once.
#pragma once

#include <atomic>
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

// A run's own stop beside the process's signals, so that of several runs in one process (the
// Python module's threads) one can be stopped alone: while a scope lives, interrupted() on its
// thread also answers whether its stop was set. A pool's threads take their starter's stop
// (stopOfThisThread()) into a scope of their own.
class StopScope {
 public:
  explicit StopScope(const std::atomic<bool>* stop);
  ~StopScope();
  StopScope(const StopScope&) = delete;
  StopScope& operator=(const StopScope&) = delete;

 private:
  const std::atomic<bool>* previous_;
};
const std::atomic<bool>* stopOfThisThread();

// Throws Interrupted when a signal came.
inline void stopIfInterrupted() {
  if (interrupted()) throw Interrupted();
}

}  // namespace platform
