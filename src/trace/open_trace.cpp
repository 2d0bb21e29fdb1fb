// Reading a trace's parts from one stream: every refusal and unreadable number of a trace is caught
// here and told as the part's fault.
#include "trace/open_trace.h"

#include <variant>

#include "core/file_names.h"
#include "core/lines.h"

namespace {

// A file its conversion wrote beside the trace, line by line; none without the file.
std::vector<std::string> readBeside(platform::FileSystem& files, const std::string& folder, const char* name) {
  std::vector<std::string> lines;
  const std::unique_ptr<std::istream> in = files.openForReading(filenames::statisticsFile(folder, name));
  for (std::string line; in && readLine(*in, line);) lines.push_back(line);
  return lines;
}

// Runs read, which says how the part went; a number it cannot read is the part's fault.
template <typename Read>
void readPart(PartRead& part, const Read& read) {
  try {
    part.fault = read();
  } catch (const BadConversion& error) {
    part.fault = TraceFault::UnreadNumber;
    part.unread = error;
  }
}

TraceFault readClock(OpenTrace& trace, std::istream& in, double runTimeLimit) {
  const std::variant<TraceClock, ClockProblem> clock = TraceClock::read(in, runTimeLimit);
  if (const ClockProblem* problem = std::get_if<ClockProblem>(&clock)) {
    return *problem == ClockProblem::BadInterval ? TraceFault::BadInterval : TraceFault::Incomplete;
  }
  trace.clock = std::get<TraceClock>(clock);
  return TraceFault::None;
}

// The blocks after the header (from the stream's place).
TraceFault readRecords(OpenTrace& trace, std::unique_ptr<std::istream>& file, const TraceOpening& how) {
  const TraceHeader& header = *trace.header;
  std::optional<RecordWindows> windows =
      RecordWindows::scanBlocks(*file, header.nodeCount, trace.runTime(), trace.clock->recordsAreSamples(), header.heights);
  // The converters end a trace one second after its longest block at most; a run time beyond
  // that claims seconds no record holds.
  if (!windows || (how.minimumNodes && static_cast<size_t>(trace.runTime()) > windows->longestBlock() + 1)) {
    return TraceFault::Incomplete;
  }
  trace.records = std::make_unique<TraceRecords>(std::move(file), std::move(*windows), how.recordBudget);
  return TraceFault::None;
}

void readParts(OpenTrace& trace, std::unique_ptr<std::istream> file, const TraceOpening& how) {
  std::istream& in = *file;
  std::streampos afterHeader = 0;
  readPart(trace.headerRead, [&] {
    trace.header = readTraceHeader(in);
    afterHeader = in.tellg();
    return TraceFault::None;
  });
  in.clear();
  in.seekg(0);
  readPart(trace.clockRead, [&] { return readClock(trace, in, how.runTimeLimit); });
  if (!trace.clockRead.ok() || !trace.headerRead.ok()) return;
  if (how.minimumNodes) {
    if (std::optional<std::string> problem = trace.clock->headerProblem(*trace.header, *how.minimumNodes)) {
      trace.headerFault = std::move(*problem);
      trace.headerRead.fault = TraceFault::BadHeader;
      return;
    }
  }
  in.clear();
  in.seekg(afterHeader);
  readPart(trace.recordsRead, [&] { return readRecords(trace, file, how); });
}

}  // namespace

std::string OpenTrace::idOf(int node) const {
  const size_t at = static_cast<size_t>(node);
  return at < ids.size() ? ids[at] : std::to_string(node);
}

OpenTrace openTrace(platform::FileSystem& files, const std::string& path, const TraceOpening& how) {
  OpenTrace trace;
  trace.path = path;
  trace.folder = filenames::statisticsFolder(path).value_or("");
  std::unique_ptr<std::istream> file = files.openForReading(path);
  if (!file) return trace;
  trace.opened = true;
  const std::string& beside = how.besideIn.empty() ? trace.folder : how.besideIn;
  trace.ids = readBeside(files, beside, filenames::kNodeIds);
  trace.types = readBeside(files, beside, filenames::kNodeTypes);
  readParts(trace, std::move(file), how);
  return trace;
}
