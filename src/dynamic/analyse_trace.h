// The dynamic analysis of one position trace: replays it second by second and writes the
// statistics files (and at most one DOT snapshot) into the trace's output folder.
#pragma once

#include <string>

#include "core/ranges.h"
#include "core/run_context.h"
#include "topology/figures.h"

struct TraceSettings {
  std::string tracePath;
  double runTimeLimit = 0;      // seconds to analyse (integer part); 0 means the whole trace
  bool afterConversion = false;  // the snapshot then shows the last sample at a multiple of
                                 // the refresh interval
  bool snapshotWanted = false;   // otherwise the snapshot shows second snapshotTime - 1, when
  int snapshotTime = 0;          // a sample falls on it
  std::string outputRoot;  // a flag run's --output: the statistics go to a folder of the trace
                           // folder's name there; empty: beside the trace
  bool removesStale = false;  // a flag run: snapshots of other seconds, plots/ and *.tmp an earlier
                              // run left in the statistics folder go (the run log says how many)
  int minimumNodes = 2;  // fewer is "Invalid number of nodes"; a flag run analyses a single node
  Ranges ranges;  // the run's: the trace's own range stands first, the further ones add rows to
                  // the tidy tables
  bool rangeFromFlags = false;  // analyse --range: its first range stands in place of the trace's
  SourceSampling sampling;      // --sources, --seed: path figures estimated from sampled sources
  bool nearestSnapshot = false;  // a flag run: a snapshot time without a sample takes the nearest
                                 // sample, and the console says so
  bool keepsTableRanges = false;  // a flag run without --range: the ranges of the tables an earlier
                                  // run left are measured again, so no range's rows are dropped
};

// Every message goes to the run log. Failed when the trace was refused or a file could not be
// created; nothing but "run_time.txt" is written then.
Outcome analyseTrace(RunContext& context, const TraceSettings& settings);
