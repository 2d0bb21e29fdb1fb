// The run log "out.put" in the working directory: progress and error messages of the operation.
#pragma once

#include "driver/run_context.h"

inline constexpr const char* kRunLogName = "out.put";

// Opens "out.put" for writing when the run log is not open yet, replacing an earlier file; when it
// is open already (an analysis started by a conversion) the messages go on in the same file.
// A log that cannot be created is said once on the console; messages to it are then dropped.
void openRunLog(RunContext& context);
