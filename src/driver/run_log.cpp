// Opening the run log once per run.
#include "driver/run_log.h"

#include <iostream>

// Once an open has failed, runLogFailed makes later calls return at once, without a retry or a
// second message.
void openRunLog(RunContext& context) {
  if (context.runLog.is_open() || context.runLogFailed) return;
  context.runLog.open(kRunLogName, std::ios::out | std::ios::trunc);
  if (!context.runLog.is_open()) {
    context.runLogFailed = true;
    std::cout << "Unable to write the run log " << kRunLogName << "\n";
  }
}
