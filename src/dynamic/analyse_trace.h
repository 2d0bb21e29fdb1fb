// The dynamic analysis of one position trace: replays it second by second and writes the
// statistics files (and at most one DOT snapshot) into the trace's output folder.
#pragma once

#include "core/run_context.h"

// Analyses the trace at context.scenarioPath.
//   afterConversion: started by a conversion; the snapshot then shows the last sample at a
//                    multiple of the refresh interval.
//   snapshotWanted, snapshotTime: from the command file; the snapshot shows second
//                    snapshotTime - 1 when a sample falls on it.
//   runTimeLimit:    seconds to analyse (integer part); 0 means the whole trace.
// Every message goes to the run log. Failed when the trace was refused or a file could not be
// created; nothing but "run_time.txt" is written then.
Outcome analyseTrace(RunContext& context, bool afterConversion, bool snapshotWanted,
                     double runTimeLimit, int snapshotTime);
