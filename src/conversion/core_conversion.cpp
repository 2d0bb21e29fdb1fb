// The CORE converter: node count check, trajectory, movement model with CORE's rules, trace.
#include "conversion/core_conversion.h"

#include <algorithm>
#include <cmath>

#include "conversion/imn_reader.h"
#include "conversion/movement_model.h"
#include "conversion/ns2_reader.h"
#include "conversion/trace_writer.h"
#include "core/messages.h"
#include "core/conversions.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/console.h"
#include "platform/filesystem.h"

namespace {

// What the trajectory says of the whole scenario, from its summary line or from its content.
struct TrajectorySummary {
  int nodeCount = 0;
  double runTime = 0;
  double areaX = 0;
  double areaY = 0;
};

// "# nodes: 4, max time: 27.000000, max x: 600.00, max y: 600.00": the count after the second
// blank, then the numbers after each of the next three colons.
TrajectorySummary parseSummary(const std::string& line) {
  TrajectorySummary summary;
  // In "# nodes: 4, max time: ..." the second blank is at index 8, so convertToInt gets "4, max
  // time: ..." and reads the number at its front. With fewer than two blanks, npos + 1 wraps to 0
  // and the whole line is passed.
  const size_t second = line.find(' ', line.find(' ') + 1);
  summary.nodeCount = convertToInt(line.substr(second + 1));
  // The order here must be that of the numbers in the line, as they are matched by position and
  // not by their labels.
  double* values[] = {&summary.runTime, &summary.areaX, &summary.areaY};
  size_t position = line.find(',', second);
  // Each round steps past the colon it found, so the next search starts behind it: the sample line
  // gives 27, 600 and 600. Once a comma or colon is missing, position stays npos and the line is
  // refused.
  for (double* value : values) {
    position = position == std::string::npos ? position : line.find(':', position);
    if (position == std::string::npos) throw BadConversion("convertToDouble(\"\")");
    *value = convertToDouble(line.substr(++position));
  }
  return summary;
}

// Stands in for a missing summary line. The maxima start at 0, so negative coordinates do not
// widen the area. The run time is the latest event rounded up, 26.2 giving 27, and takes no
// account of a walk still under way then.
TrajectorySummary deriveSummary(const Ns2Scenario& scenario) {
  TrajectorySummary summary;
  summary.nodeCount = static_cast<int>(scenario.starts.size());
  for (const Position& start : scenario.starts) {
    summary.areaX = std::max(summary.areaX, start.x);
    summary.areaY = std::max(summary.areaY, start.y);
  }
  for (const MovementEvent& event : scenario.events) {
    summary.runTime = std::max(summary.runTime, std::ceil(event.time));
    summary.areaX = std::max(summary.areaX, event.target.x);
    summary.areaY = std::max(summary.areaY, event.target.y);
  }
  return summary;
}

Outcome writeTrace(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files,
                   const Ns2Scenario& scenario, const TrajectorySummary& summary) {
  const std::vector<NodeMovement> nodes = nodeMovements(scenario, summary.nodeCount);
  context.runLog << "Generating output file...\n";
  TraceWriter trace(context, files.trace(), files.name);
  std::vector<std::string> ids;
  for (int k = 0; k < summary.nodeCount; ++k) {
    const size_t at = static_cast<size_t>(k);
    // Nodes keep the numbers the script gave them, and the index fills in beyond those: numbers 3
    // and 7 with a count of 3 give "3", "7" and "2".
    ids.push_back(at < scenario.nodeNumbers.size() ? std::to_string(scenario.nodeNumbers[at]) : std::to_string(k));
  }
  if (!trace.open({files.name, summary.nodeCount, settings.refreshInterval, settings.transmissionRange, summary.areaX,
                   summary.areaY, false, settings.duration, ids})) {
    return Outcome::Failed;
  }
  platform::clearConsole();
  context.runLog << files.name << "\nRunning location simulation...\n0/" << summary.nodeCount << "\n";
  // The run time is known only once the blocks are written, which is why it goes to finish() and
  // not to open().
  const int runTime = trace.writeSimulatedBlocks(nodes, MovementRules{summary.runTime, false, false}, "");
  return trace.finish(runTime, RunTimeText::Whole) ? Outcome::Completed : Outcome::Failed;
}

}  // namespace

// Both files are read and their node counts compared before the trace is opened, so a mismatch
// writes no trace. A BadConversion from the summary line is not caught here and reaches the
// caller.
Outcome convertCoreScenario(RunContext& context, const ConversionSettings& settings, const filenames::ScenarioFiles& files) {
  const std::string setupPath = files.input();
  const std::unique_ptr<std::istream> setup = context.files.openForReading(setupPath);
  if (!setup) {
    logFailure(context, messages::unableToOpen(setupPath));
    return Outcome::Failed;
  }
  context.runLog << "Beginning to read files...\n";
  const int setupNodes = countCoreNodes(readImnSetup(*setup));
  const std::string trajectoryPath = files.coreTrajectory();
  const std::unique_ptr<std::istream> trajectory = context.files.openForReading(trajectoryPath);
  if (!trajectory) {
    logFailure(context, messages::unableToOpen(trajectoryPath));
    return Outcome::Failed;
  }
  const Ns2Scenario scenario = readNs2Scenario(*trajectory);
  // A summary line in the trajectory takes precedence, even where the script's content would give
  // other values.
  const TrajectorySummary summary = scenario.summary ? parseSummary(*scenario.summary) : deriveSummary(scenario);
  if (summary.nodeCount != setupNodes) {
    platform::clearConsole();
    logFailure(context, "Trajectory file does not match setup file\nSetup: " + std::to_string(setupNodes) +
                            " Trajectory: " + std::to_string(summary.nodeCount) + "\n");
    return Outcome::Failed;
  }
  // The reader's notes are logged only after the counts agree, and so stand ahead of the
  // "Generating output file..." line.
  for (const std::string& note : scenario.notes) context.runLog << note;
  return writeTrace(context, settings, files, scenario, summary);
}
