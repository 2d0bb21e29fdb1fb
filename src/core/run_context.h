// What a whole run shares: its file system, the run log, the console streams, and the failure that
// ends the run.
// Everything an operation needs besides comes in its own settings, passed by const reference.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>
#include <thread>

#include "core/run_log_stream.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "platform/progress.h"

// What a run did, for the line that closes a run started with flags.
struct RunTally {
  int converted = 0;   // scenarios whose trace was written
  int analysed = 0;    // traces analysed
  long long samples = 0;
  int placements = 0;  // scenarios of the static analysis
  int summaries = 0;
  int workbooks = 0;
  int failed = 0;      // scenarios, traces, summaries or workbooks that failed

  RunTally& operator+=(const RunTally& part) {
    converted += part.converted;
    analysed += part.analysed;
    samples += part.samples;
    placements += part.placements;
    summaries += part.summaries;
    workbooks += part.workbooks;
    failed += part.failed;
    return *this;
  }
};

struct RunContext {
  RunContext() : RunContext(platform::disk(), std::cin, std::cout) {}
  RunContext(platform::FileSystem& fileSystem, std::istream& consoleInput, std::ostream& consoleOutput,
             platform::Programs& programsRun = platform::machinePrograms())
      : files(fileSystem), consoleIn(consoleInput), console(consoleOutput), programs(programsRun) {}

  platform::FileSystem& files;  // every file the run reads or writes, the run log's too
  std::istream& consoleIn;      // the prompts' answers
  std::ostream& console;        // prompts and the few messages the console shows
  platform::Programs& programs;  // the programs the run starts (gnuplot, Graphviz)
  RunLogStream runLog;      // "out.put" in the working directory, flushed at every line
  std::string runLogPath;   // a flag run's --log; empty: "out.put" in the working directory

  // Set once the run log could not be created, so the console says so only once.
  bool runLogFailed = false;
  // The message that made the run fail: the first failure reported (see logFailure), and whether
  // it is a file the run could not have (open, create or write; see logFileFailure).
  std::string failure;
  bool failureOnFile = false;
  RunTally tally;
  platform::ProgressLine progress;  // silent unless a run with flags on a terminal enables it

  // A command file's console clears the screen between stages; only a run on a terminal that keeps
  // it sets this, so piped output, job consoles and flag runs stay clean.
  bool clearsScreen = false;
  void clearConsole() {
    if (clearsScreen) console << "\033[2J\033[H" << std::flush;
  }

  // How the run uses the machine: scenarios of a folder run at once, and the threads one scenario
  // may use besides. Outputs never depend on either.
  unsigned jobs = allCores();
  unsigned threads = allCores();
  // The reported points (32 bytes each) a reader holds before it moves them to a scratch file
  // (scenario/point_spill.h); tests make it small.
  size_t spillBudget = size_t{1} << 21;
  // The records (about 16 bytes each) a trace's replay holds at once: past it the trace is read a
  // span of seconds at a time (the tests make it small).
  size_t recordBudget = size_t{1} << 21;

  static unsigned allCores() { return std::max(1u, std::thread::hardware_concurrency()); }
};

// What an operation tells the entry point, which alone turns it into the exit status.
enum class Outcome {
  Completed,  // done, or deliberately stopped without a failure (a "not given" parameter)
  Failed,     // stopped by a failure that was reported in the run log or on the console
};

// Combines the outcomes of several scenarios of one run: any failure fails the run.
inline Outcome worstOf(Outcome a, Outcome b) {
  return (a == Outcome::Failed || b == Outcome::Failed) ? Outcome::Failed : Outcome::Completed;
}
