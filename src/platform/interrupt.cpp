// A flag the signal handler sets, which is all a handler may safely do.
#include "platform/interrupt.h"

#include <atomic>
#include <csignal>

namespace platform {

namespace {

std::atomic<bool> signalled{false};
thread_local const std::atomic<bool>* runStop = nullptr;

extern "C" void onSignal(int number) {
  signalled.store(true);
  std::signal(number, SIG_DFL);  // a second one ends the process
}

}  // namespace

void catchInterrupts() {
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
}

bool interrupted() {
  return signalled.load(std::memory_order_relaxed) || (runStop != nullptr && runStop->load(std::memory_order_relaxed));
}

StopScope::StopScope(const std::atomic<bool>* stop) : previous_(runStop) { runStop = stop; }
StopScope::~StopScope() { runStop = previous_; }
const std::atomic<bool>* stopOfThisThread() { return runStop; }

void requestInterrupt() { signalled.store(true); }

void clearInterrupt() { signalled.store(false); }

}  // namespace platform
