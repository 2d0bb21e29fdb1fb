// The one record of the run that every operation shares: current paths, scenario kind,
// conversion parameters, node count, static-analysis settings and the two output streams.
#pragma once

#include <fstream>
#include <string>

#include "core/run_log_stream.h"

struct RunContext {
  std::string scenarioPath;   // scenario file or folder, trace, or folder of scenarios
  std::string pathUpper;      // copy of the last text tested against "EXIT"
  std::string extension;      // ".txt", ".xml" or ".imn" from the command file
  std::string scenarioKind;   // "NS2", "OPNET" or "CORE"
  std::string outputFolder;   // the scenario's output folder, ending in a separator
  std::string outputPath;     // the file being produced (trace, static DOT snapshot)
  std::string workPath;       // CORE trajectory file path
  std::string scratchWord;    // words and lines that statistics readers discard
  double refreshInterval = 0;
  double transmissionRange = 0;
  double runTimeLimit = 0;    // 0 means the whole trace
  int areaLimitX = 0;         // -1 means not given
  int areaLimitY = 0;
  bool staticDotWanted = false;
  int outputPrefixLength = 0;  // length of the scenario path without its extension
  int nodeCount = 0;
  double staticRange = 0;
  RunLogStream runLog;         // "out.put" in the working directory, flushed at every line

  // Set once the run log could not be created, so the console says so only once.
  bool runLogFailed = false;
  // The message that made the run fail: the first failure reported (see logFailure).
  std::string failure;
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
