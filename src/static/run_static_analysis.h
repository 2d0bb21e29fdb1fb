// Operation "3": the topology of the initial node placement of one scenario file, or of every
// scenario file of a folder, written as static statistics files into each output folder.
#pragma once

#include "core/run_context.h"

// The extension (".txt" ns-2, ".xml" OPNET, ".imn" CORE) and the path (file or folder) come in
// context. ns-2 and OPNET nodes are linked within rangeMetres; CORE nodes by wlan membership.
// Failed when any scenario could not be read or written.
Outcome runStaticAnalysis(RunContext& context, int rangeMetres, bool dotWanted, bool singleFile);
