// Reading an input that reports positions at times, whatever its kind: the file (unzipped when
// its name ends in ".gz"), for BonnMotion with its "<name>.params" beside it.
#pragma once

#include <optional>
#include <string>

#include "platform/filesystem.h"
#include "scenario/scenario_kind.h"
#include "scenario/track.h"

// The tracks of the input at path; otherwise a message naming the file and, where there is one,
// the line ("<file>: line 7: ...").
std::optional<TrackScenario> readReportedInput(platform::FileSystem& files, const std::string& path, ScenarioKind kind,
                                               std::string& message);
