// One reader per kind, behind one call.
#include "scenario/reported_input.h"

#include "core/clock_time.h"
#include "core/lines.h"
#include "core/run_log.h"
#include "core/timing.h"
#include "platform/compressed.h"
#include "scenario/bonnmotion_reader.h"
#include "scenario/csv_movement_reader.h"
#include "scenario/fcd_reader.h"
#include "scenario/one_reader.h"

namespace {

std::string located(const std::string& file, const InputProblem& problem) {
  return platform::toNativePath(file) + (problem.line > 0 ? ": line " + std::to_string(problem.line) : "") + ": " + problem.what;
}

// The scenario when read, else the message naming where the reader stopped.
std::optional<TrackScenario> orMessage(std::optional<TrackScenario> scenario, const std::string& path, const InputProblem& problem,
                                       std::string& message) {
  // A reader may come back empty without a reason, so a stock one stands in for it; otherwise the
  // message would end after the file's name.
  if (!scenario) message = located(path, problem.what.empty() ? InputProblem{0, "not an input of this kind"} : problem);
  return scenario;
}

}  // namespace

// The file system goes unused, as a table has no companion file, but the parameter stays so that
// the function fits TrackReader and can be passed as one.
std::optional<TrackScenario> readCsvTracks(platform::FileSystem&, const filenames::ScenarioFiles& input, std::istream& in,
                                           const ReadingOptions& options, std::string& message) {
  InputProblem problem;
  // orMessage takes problem by reference, so it sees what the reader wrote into it whichever
  // argument is evaluated first. Taken by value, it could be a copy made before the reading.
  return orMessage(readCsvMovement(in, problem, options), input.input(), problem, message);
}

std::optional<TrackScenario> readOneTracks(platform::FileSystem&, const filenames::ScenarioFiles& input, std::istream& in,
                                           const ReadingOptions& options, std::string& message) {
  InputProblem problem;
  return orMessage(readOneMovement(in, problem, options), input.input(), problem, message);
}

std::optional<TrackScenario> readFcdTracks(platform::FileSystem&, const filenames::ScenarioFiles& input, std::istream& in,
                                           const ReadingOptions& options, std::string& message) {
  InputProblem problem;
  return orMessage(readFcd(in, options, problem), input.input(), problem, message);
}

std::optional<TrackScenario> readBonnMotionTracks(platform::FileSystem& files, const filenames::ScenarioFiles& input,
                                                  std::istream& movements, const ReadingOptions& options, std::string& message) {
  const std::string path = input.input();
  const std::string parameters = input.companion(filenames::kBonnMotionParameters);
  // The parameters are read whole before the movements are touched, since readBonnMotion needs
  // both; without them the reading ends here, with a message naming both files.
  const std::optional<std::string> values = platform::readWholeFile(files, parameters);
  if (!values) {
    message = platform::toNativePath(parameters) + ": BonnMotion parameters not found beside " + platform::toNativePath(path);
    return std::nullopt;
  }
  InputProblem problem;
  std::optional<TrackScenario> scenario = readBonnMotion(*values, movements, problem, options.spill);
  if (scenario) return scenario;
  const std::string prefix = "params: ";
  const bool ofParameters = problem.what.rfind(prefix, 0) == 0;
  if (ofParameters) problem.what = problem.what.substr(prefix.size());
  message = located(ofParameters ? parameters : path, problem);
  return std::nullopt;
}

namespace {

// What the run says of every track: how it moves between reports, in which units.
std::optional<TrackScenario> applied(std::optional<TrackScenario> scenario, const ReadingOptions& options) {
  // An empty scenario, and one whose options change nothing, pass straight through, which spares a
  // walk over every point.
  if (!scenario || (!options.holdsBetween && options.scale == 1)) return scenario;
  const double scale = options.scale;
  // Works on the points after reading, so the readers need not know of the scale. With a scale of
  // 1000 a point at (1.5, 2) moves to (1500, 2000); its height z is left as read.
  changeTracks(*scenario, [&](NodeTrack& track) {
    track.holds = options.holdsBetween;
    for (TrackPoint& point : track.points) point.x *= scale, point.y *= scale;
  });
  for (NodeTrack& track : scenario->nodes) track.holds = options.holdsBetween;
  // The stated area takes the same factor as the points, or they would no longer fit it: with a
  // scale of 0.5 an area up to 2000 becomes one up to 1000.
  if (scenario->area) {
    StatedArea& area = *scenario->area;
    area = {area.minX * scale, area.minY * scale, area.maxX * scale, area.maxY * scale};
  }
  return scenario;
}

}  // namespace

std::optional<TrackScenario> readReportedInput(platform::FileSystem& files, const filenames::ScenarioFiles& input,
                                               TrackReader read, const ReadingOptions& options, std::string& message, bool& unopened) {
  const std::string path = input.input();
  const std::unique_ptr<std::istream> text = platform::openText(files, path);
  // Set on success and failure alike, because callers choose between logFileFailure and logFailure
  // by it.
  unopened = !text;
  if (!text) {
    message = "Unable to open file: " + platform::toNativePath(path);
    return std::nullopt;
  }
  std::optional<TrackScenario> scenario = read(files, input, *text, options, message);
  // A damaged stream is named before what its reader made of its end.
  if (!platform::damagedText(*text)) return applied(std::move(scenario), options);
  // Replaces whatever the reader said and drops even a scenario it did read: a file cut short can
  // look like a complete but shorter one.
  message = platform::toNativePath(path) + ": not gzip, or cut short";
  return std::nullopt;
}
void logReading(RunContext& context, const std::string& name, const TrackScenario& scenario) {
  // Notes go in exactly as they are, with no line end added here.
  for (const std::string& note : scenario.notes) context.runLog << note;
  for (const std::string& warning : scenario.warnings) logNotice(context, name + ": " + warning);
}

std::optional<ScenarioReading> readReportedReading(RunContext& context, const filenames::ScenarioFiles& files,
                                                   const ReadingOptions& options, TrackReader read) {
  context.runLog << "Beginning to read " << files.name << "...\n";
  std::string message;
  bool unopened = false;
  std::optional<TrackScenario> scenario = readReportedInput(context.files, files, read, options, message, unopened);
  if (!scenario) {
    (unopened ? logFileFailure : logFailure)(context, message + "\n");
    return std::nullopt;
  }
  logReading(context, files.name, *scenario);
  if (options.timeFromFirst) {
    // Taken before the shift, because the messages below still need the input's own time. With a
    // first report at 1000 s, one at 1012.5 s moves to 12.5 s.
    const double first = firstTime(*scenario);
    shiftTimes(*scenario, first);
    // A clock's time (Unix seconds, as a GPS log's date-times give) is said as the date-time too.
    const std::string clock = first >= 1e8 ? " (" + utcText(first) + ")" : "";
    context.runLog << "Times counted from the first report, at " << timeText(first) << " s of the input" << clock << "\n";
    if (!clock.empty()) context.console << files.name << ": times counted from the first report, " << utcText(first) << "\n";
  }
  context.runLog << "Nodes found: " << scenario->nodes.size() << "\n";
  ScenarioReading reading;
  // The ids are copied, and the nodes counted for the log, before the scenario is moved into the
  // reading below; afterwards its nodes are no longer there to be read. Their order is the node
  // index.
  for (const NodeTrack& track : scenario->nodes) reading.ids.push_back(track.id);
  reading.label = files.name;
  reading.tracks = std::move(scenario);
  return reading;
}

std::optional<StaticPlacement> placeReported(RunContext& context, const filenames::ScenarioFiles& files,
                                             const ReadingOptions& options, TrackReader read) {
  std::string message;
  bool unopened = false;
  const std::optional<TrackScenario> scenario = readReportedInput(context.files, files, read, options, message, unopened);
  if (!scenario) {
    (unopened ? logFileFailure : logFailure)(context, message + "\n");
    return std::nullopt;
  }
  logReading(context, files.name, *scenario);
  StaticPlacement placement;
  placement.hasHeights = scenario->hasHeights;
  // Kept outside the loop because track may refer to it, and reused from node to node; what the
  // placement keeps is therefore copied out before the next pass.
  NodeTrack loaded;
  for (size_t k = 0; k < scenario->nodes.size(); ++k) {
    const NodeTrack& track = wholeTrack(*scenario, k, loaded);
    // The four lists grow together, so one index means the same node in all of them. It is not the
    // scenario's index once a node is absent: of nodes 0, 1 and 2 with 1 absent, node 2 lands at
    // index 1.
    if (const std::optional<TrackPoint> at = trackPointAt(track, 0)) {
      placement.positions.push_back(Position{at->x, at->y});
      placement.ids.push_back(track.id);
      placement.types.push_back(track.type);
      placement.heights.push_back(at->z);
    } else {
      ++placement.absent;
    }
  }
  return placement;
}
