// One reader per kind, behind one call.
#include "scenario/reported_input.h"


#include "core/lines.h"
#include "core/run_log.h"
#include "core/timing.h"
#include "platform/compressed.h"
#include "scenario/bonnmotion_reader.h"
#include "scenario/csv_movement_reader.h"
#include "scenario/fcd_reader.h"
#include "scenario/one_reader.h"

namespace {

constexpr const char* kBonnMotionExtension = ".movements.gz";

std::string located(const std::string& file, const InputProblem& problem) {
  return platform::toNativePath(file) + (problem.line > 0 ? ": line " + std::to_string(problem.line) : "") + ": " + problem.what;
}

std::optional<TrackScenario> readBonnMotionFiles(platform::FileSystem& files, const std::string& path, std::istream& movements,
                                                 std::string& message) {
  const std::string parameters =
      (endsWith(path, kBonnMotionExtension) ? path.substr(0, path.size() - std::string(kBonnMotionExtension).size()) : path) +
      ".params";
  const std::optional<std::string> values = platform::readWholeFile(files, parameters);
  if (!values) {
    message = platform::toNativePath(parameters) + ": BonnMotion parameters not found beside " + platform::toNativePath(path);
    return std::nullopt;
  }
  InputProblem problem;
  std::optional<TrackScenario> scenario = readBonnMotion(*values, movements, problem);
  if (scenario) return scenario;
  const std::string prefix = "params: ";
  const bool ofParameters = problem.what.rfind(prefix, 0) == 0;
  if (ofParameters) problem.what = problem.what.substr(prefix.size());
  message = located(ofParameters ? parameters : path, problem);
  return std::nullopt;
}

std::optional<TrackScenario> readOfKind(platform::FileSystem& files, const std::string& path, ScenarioKind kind,
                                        const ReadingOptions& options, std::istream& in, std::string& message) {
  if (kind == ScenarioKind::BonnMotion) return readBonnMotionFiles(files, path, in, message);
  InputProblem problem;
  std::optional<TrackScenario> scenario;
  if (kind == ScenarioKind::Csv) scenario = readCsvMovement(in, problem);
  if (kind == ScenarioKind::One) scenario = readOneMovement(in, problem);
  if (kind == ScenarioKind::Fcd) scenario = readFcd(in, options, problem);
  if (!scenario) message = located(path, problem.what.empty() ? InputProblem{0, "not an input of this kind"} : problem);
  return scenario;
}

}  // namespace

std::optional<TrackScenario> readReportedInput(platform::FileSystem& files, const std::string& path, ScenarioKind kind,
                                               const ReadingOptions& options, std::string& message) {
  std::unique_ptr<std::istream> file = files.openForReading(path);
  if (!file) {
    message = "Unable to open file: " + platform::toNativePath(path);
    return std::nullopt;
  }
  if (!endsWith(path, ".gz")) return readOfKind(files, path, kind, options, *file, message);
  // Inflated as it is read; a damaged stream is named before what its reader made of its end.
  platform::GzipInput text(std::move(file));
  std::optional<TrackScenario> scenario = readOfKind(files, path, kind, options, text, message);
  if (!text.damaged()) return scenario;
  message = platform::toNativePath(path) + ": not gzip, or cut short";
  return std::nullopt;
}
void logReading(RunContext& context, const std::string& name, const TrackScenario& scenario) {
  for (const std::string& note : scenario.notes) context.runLog << note;
  for (const std::string& warning : scenario.warnings) {
    context.runLog << name << ": " << warning;
    context.console << name << ": " << warning;
  }
}

std::optional<ScenarioReading> readReportedReading(RunContext& context, const filenames::ScenarioFiles& files,
                                                   const ReadingOptions& options, ScenarioKind kind) {
  context.runLog << "Beginning to read " << files.name << "...\n";
  std::string message;
  std::optional<TrackScenario> scenario = readReportedInput(context.files, files.input(), kind, options, message);
  if (!scenario) {
    logFailure(context, message + "\n");
    return std::nullopt;
  }
  logReading(context, files.name, *scenario);
  if (options.timeFromFirst) {
    const double first = firstTime(*scenario);
    shiftTimes(*scenario, first);
    context.runLog << "Times counted from the first report, at " << timeText(first) << " s of the input\n";
  }
  context.runLog << "Nodes found: " << scenario->nodes.size() << "\n";
  ScenarioReading reading;
  for (const NodeTrack& track : scenario->nodes) reading.ids.push_back(track.id);
  reading.label = files.name;
  reading.tracks = std::move(scenario);
  return reading;
}

std::optional<StaticPlacement> placeReported(RunContext& context, const filenames::ScenarioFiles& files,
                                             const ReadingOptions& options, ScenarioKind kind) {
  std::string message;
  const std::optional<TrackScenario> scenario = readReportedInput(context.files, files.input(), kind, options, message);
  if (!scenario) {
    logFailure(context, message + "\n");
    return std::nullopt;
  }
  logReading(context, files.name, *scenario);
  StaticPlacement placement;
  for (const NodeTrack& track : scenario->nodes) {
    if (const std::optional<Position> at = trackAt(track, 0)) {
      placement.positions.push_back(*at);
    } else {
      ++placement.absent;
    }
  }
  return placement;
}
