// Reading an input that reports positions at times, whatever its kind: the file (unzipped when
// its name ends in ".gz"), for BonnMotion with its "<name>.params" beside it.
#pragma once

#include <optional>
#include <string>

#include "core/run_context.h"
#include "platform/filesystem.h"
#include "scenario/reading_options.h"
#include "scenario/scenario_kind.h"
#include "scenario/track.h"

// The tracks of the input at path; otherwise a message naming the file and, where there is one,
// the line ("<file>: line 7: ...").
std::optional<TrackScenario> readReportedInput(platform::FileSystem& files, const std::string& path, ScenarioKind kind,
                                               const ReadingOptions& options, std::string& message);

// Writes what the reader noticed into the run log, and its warnings (named by the scenario) on the
// console too.
void logReading(RunContext& context, const std::string& name, const TrackScenario& scenario);
