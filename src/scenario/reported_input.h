// Reading an input that reports positions at times, whatever its kind: the file (unzipped when
// its name ends in ".gz"), for BonnMotion with its "<name>.params" beside it.
#pragma once

#include <optional>
#include <string>

#include "core/run_context.h"
#include "platform/filesystem.h"
#include "core/file_names.h"
#include "scenario/placement_readers.h"
#include "scenario/reading_options.h"
#include "scenario/scenario_reading.h"
#include "scenario/track.h"

// Reads one kind's tracks from the scenario's input stream (inflated already), and the companions
// it needs; otherwise a message naming the file and, where there is one, the line
// ("<file>: line 7: ..."). The kinds table names each reported kind's.
using TrackReader = std::optional<TrackScenario> (*)(platform::FileSystem& files, const filenames::ScenarioFiles& input,
                                                     std::istream& in, const ReadingOptions& options, std::string& message);
std::optional<TrackScenario> readCsvTracks(platform::FileSystem& files, const filenames::ScenarioFiles& input, std::istream& in,
                                           const ReadingOptions& options, std::string& message);
std::optional<TrackScenario> readOneTracks(platform::FileSystem& files, const filenames::ScenarioFiles& input, std::istream& in,
                                           const ReadingOptions& options, std::string& message);
std::optional<TrackScenario> readFcdTracks(platform::FileSystem& files, const filenames::ScenarioFiles& input, std::istream& in,
                                           const ReadingOptions& options, std::string& message);
// With "<name>.params" beside the movements.
std::optional<TrackScenario> readBonnMotionTracks(platform::FileSystem& files, const filenames::ScenarioFiles& input,
                                                  std::istream& in, const ReadingOptions& options, std::string& message);

// The tracks of the scenario's input, unzipped when its name ends in ".gz", by read; empty optional
// with why in message, and unopened set when the input could not be opened.
std::optional<TrackScenario> readReportedInput(platform::FileSystem& files, const filenames::ScenarioFiles& input,
                                               TrackReader read, const ReadingOptions& options, std::string& message, bool& unopened);

// Writes what the reader noticed into the run log, and its warnings (named by the scenario) on the
// console too.
void logReading(RunContext& context, const std::string& name, const TrackScenario& scenario);

// The kinds table's reader of an input of kind that reports positions: its tracks (their times
// counted from the first report with options.timeFromFirst), logged as read; empty (logged) when
// it cannot be read.
std::optional<ScenarioReading> readReportedReading(RunContext& context, const filenames::ScenarioFiles& files,
                                                   const ReadingOptions& options, TrackReader read);

// The nodes present at time 0, where they are then (the others counted as absent).
std::optional<StaticPlacement> placeReported(RunContext& context, const filenames::ScenarioFiles& files,
                                             const ReadingOptions& options, TrackReader read);
