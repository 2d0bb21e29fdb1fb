// The native part of the Python package: runs the tool's own subcommands in-process, in memory
// unless the caller names an output folder, and hands back what they wrote as text.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <future>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "conversion/exact_trace.h"
#include "core/file_names.h"
#include "core/number_text.h"
#include "core/run_context.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "platform/interrupt.h"
#include "platform/memory_file_system.h"
#include "platform/overlay_file_system.h"
#include "platform/process.h"
#include "scenario/scenario_kind.h"
#include "topology/links.h"

namespace py = pybind11;

namespace {

// The folder a run without an output folder writes into: held in memory, never on the disk.
constexpr const char* kMemoryRoot = ".manetstat-in-memory";

// The tables a run leaves in its result folder.
const std::vector<std::string> kTables{filenames::kSamplesCsv, filenames::kLinksCsv,        filenames::kNodesCsv,
                                       filenames::kScenarioCsv, filenames::kIntercontactsCsv, filenames::kJourneysCsv,
                                       filenames::kJourneyDelaysCsv, filenames::kStaticCsv, filenames::kContactsEdges};

// Waits for the run with the GIL released, asking Python every 50 ms whether Ctrl-C came: then the
// run is told to stop by its own stop (it removes what it was writing; runs of other threads go
// on) and KeyboardInterrupt is raised.
template <typename Result>
Result waitForRun(std::future<Result>& running, std::atomic<bool>& stop) {
  bool stopped = false;
  for (;;) {
    {
      py::gil_scoped_release released;
      if (running.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready) break;
    }
    if (!stopped && PyErr_CheckSignals() != 0) {
      stop.store(true);
      stopped = true;
    }
  }
  Result result = running.get();
  if (stopped) throw py::error_already_set();
  return result;
}

struct RunResult {
  int status = 0;
  bool fileFailure = false;  // the run failed on a file it could not have, not on what it read
  std::string errors;
  std::map<std::string, std::string> tables;  // file name -> text
};

// The tables of the one result folder under root.
std::map<std::string, std::string> tablesUnder(platform::FileSystem& files, const std::string& root) {
  std::map<std::string, std::string> tables;
  for (const std::string& folder : files.listFolders(root).value_or(std::vector<std::string>{})) {
    const std::string prefix = filenames::folderPrefix(root, '/') + folder + "/";
    for (const std::string& name : kTables) {
      if (const auto text = platform::readWholeFile(files, prefix + name)) tables[name] = *text;
    }
  }
  return tables;
}

// Runs a subcommand with its arguments. inputs: files (name -> text) put in memory beside the run
// (their paths as "<memory root>/inputs/<name>"). Without output the run writes into memory only;
// with it, into that folder on the disk (its inputs still read from memory).
py::dict run(std::vector<std::string> arguments, const std::map<std::string, std::string>& inputs, const std::string& output) {
  using Writes = platform::OverlayFileSystem::Writes;
  platform::MemoryFileSystem memory;
  platform::OverlayFileSystem files(platform::disk(), memory, kMemoryRoot, output.empty() ? Writes::InMemoryOnly : Writes::ToDisk);
  for (const auto& [name, text] : inputs) memory.addFile(std::string(kMemoryRoot) + "/inputs/" + name, text);
  const std::string root = output.empty() ? std::string(kMemoryRoot) + "/results" : output;
  arguments.insert(arguments.end(), {"--output", root, "--log", output.empty() ? std::string(kMemoryRoot) + "/out.put" : root + "/out.put",
                                     "--quiet"});
  std::atomic<bool> stop{false};
  std::future<RunResult> running = std::async(std::launch::async, [&] {
    const platform::StopScope scope(&stop);
    RunResult result;
    std::istringstream input;
    std::ostringstream console, errors;
    RunContext context(files, input, console, platform::machinePrograms());
    result.status = runSubcommand(context, console, errors, arguments);
    result.errors = errors.str();
    result.fileFailure = context.failureOnFile;
    if (result.status == 0) result.tables = tablesUnder(files, root);
    return result;
  });
  const RunResult result = waitForRun(running, stop);
  py::dict answer;
  answer["status"] = result.status;
  answer["errors"] = result.errors;
  answer["file_failure"] = result.fileFailure;
  answer["tables"] = result.tables;
  return answer;
}

// Whether path names a scenario that is converted before it is analysed (ns-2, OPNET, CORE),
// rather than a trace or an input that reports positions.
bool needsConversion(const std::string& path) {
  if (path.find(filenames::kTraceSuffix) != std::string::npos || platform::disk().isDirectory(path)) return false;
  const std::optional<ScenarioKind> kind = kindOf(platform::disk(), path);
  return kind && !isReportedKind(*kind);
}

// Each node's id and where it is at time t (exact timing), read with the kind's own reader.
py::dict positions(const std::string& path, double t, bool fromFirst) {
  const size_t cut = path.find_last_of("/\\");
  const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1), name = path.substr(folder.size());
  const std::optional<ScenarioKind> kind = kindOf(platform::disk(), path);
  const std::optional<filenames::ScenarioFiles> files =
      kind ? filenames::scenarioFiles(folder, name, scenarioExtensionOf(name)) : std::nullopt;
  if (!platform::disk().pathExists(path)) {
    PyErr_SetString(PyExc_FileNotFoundError, (path + ": no such file").c_str());
    throw py::error_already_set();
  }
  if (!std::isfinite(t) || t < 0) throw py::value_error("t: " + formatNumber(t, 12) + " is not a time in seconds from 0");
  if (path.find(filenames::kTraceSuffix) != std::string::npos) {
    throw py::value_error(path + ": a trace; positions reads a scenario or an input (analyse the trace for its samples)");
  }
  if (!files) throw py::value_error(path + ": not a scenario or an input the tool reads");
  platform::MemoryFileSystem memory;
  platform::OverlayFileSystem overlay(platform::disk(), memory, kMemoryRoot);
  std::istringstream input;
  std::ostringstream console;
  RunContext context(overlay, input, console);
  context.runLogPath = std::string(kMemoryRoot) + "/out.put";
  ReadingOptions options;
  options.followsSimulator = true;
  options.namesFaults = true;
  options.timeFromFirst = fromFirst;
  std::optional<ScenarioReading> reading = kindInfo(*kind).read(context, *files, options);
  if (!reading) {
    const std::string reason = failureLine(context);
    throw py::value_error(path + ": cannot be read" + (reason.empty() ? std::string() : " (" + reason + ")"));
  }
  std::vector<std::string> ids = reading->ids;
  std::vector<double> xs, ys;
  std::vector<bool> present;
  for (const std::optional<Position>& at : positionsAt(*reading, t)) {
    xs.push_back(at ? at->x : NAN);
    ys.push_back(at ? at->y : NAN);
    present.push_back(at.has_value());
  }
  for (size_t k = ids.size(); k < xs.size(); ++k) ids.push_back(std::to_string(k));
  py::dict answer;
  answer["id"] = ids;
  answer["x"] = xs;
  answer["y"] = ys;
  answer["present"] = present;
  return answer;
}

// The links among nodes at (x, y) within range, as linksInRange finds them.
py::dict links(const std::vector<double>& xs, const std::vector<double>& ys, double range) {
  if (!std::isfinite(range) || range <= 0) throw py::value_error("range: " + formatNumber(range, 12) + " is not a number of metres above 0");
  std::vector<Position> placed;
  for (size_t k = 0; k < xs.size() && k < ys.size(); ++k) placed.push_back({xs[k], ys[k]});
  std::vector<int> from, to;
  std::vector<double> metres;
  for (const Link& link : linksInRange(placed, range)) {
    from.push_back(link.from);
    to.push_back(link.to);
    metres.push_back(link.length);
  }
  py::dict answer;
  answer["i"] = from;
  answer["j"] = to;
  answer["metres"] = metres;
  return answer;
}

}  // namespace

PYBIND11_MODULE(_core, module) {
  module.doc() = "The native part of manetstat: the tool's own subcommands, run in-process.";
  module.attr("version") = MANETSTAT_VERSION;
  module.attr("memory_root") = kMemoryRoot;
  module.def("run", &run, py::arg("arguments"), py::arg("inputs"), py::arg("output"));
  module.def("needs_conversion", &needsConversion, py::arg("path"));
  module.def("positions", &positions, py::arg("path"), py::arg("t"), py::arg("from_first") = false);
  module.def("links", &links, py::arg("x"), py::arg("y"), py::arg("range"));
}
