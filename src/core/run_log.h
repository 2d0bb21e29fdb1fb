// The run log "out.put" in the working directory: progress and error messages of the operation.
#pragma once

#include <string>

#include "core/run_context.h"

inline constexpr const char* kRunLogName = "out.put";

// The run log's path: context.runLogPath, or "out.put".
std::string runLogPath(const RunContext& context);

// Opens "out.put" for writing when the run log is not open yet, replacing an earlier file; when it
// is open already (an analysis started by a conversion) the messages go on in the same file.
// A log that cannot be created is said once on the console; messages to it are then dropped.
void openRunLog(RunContext& context);

// Keeps message as the reason the run fails, unless an earlier failure was kept already.
void recordFailure(RunContext& context, const std::string& message);

// Writes a failure message to the run log and keeps it as the reason (recordFailure). Warnings
// and progress lines go to context.runLog directly.
void logFailure(RunContext& context, const std::string& message);

// logFailure for a file the run could not open, create or write: the failure's kind is kept with
// it (the Python module raises OSError for it).
void logFileFailure(RunContext& context, const std::string& message);

// Writes a notice the user should see at once to the run log and to the console.
void logNotice(RunContext& context, const std::string& message);

// The line the console shows for a failed run: the first non-empty line of the kept failure;
// without one, the last non-empty line of the run log.
std::string failureLine(const RunContext& context);
