// Contacts from a run's tables, or edges from its trace.
#include "dynamic/contact_export.h"


#include "core/conversions.h"
#include "core/csv.h"
#include "core/file_names.h"
#include "core/ranges.h"
#include "dynamic/statistics_files.h"
#include "platform/filesystem.h"
#include "platform/staged_files.h"
#include "topology/links.h"
#include "trace/run_files.h"
#include "trace/trace_clock.h"
#include "trace/trace_reader.h"

namespace {

// The column's index in table; none without it.
std::optional<size_t> columnIn(const CsvTable& table, const std::string& name) {
  for (size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c] == name) return c;
  }
  return std::nullopt;
}

// The range the rows are taken at: the one asked for, else the first of samples.csv; why not.
std::optional<std::string> rangeOf(RunContext& context, const RunFiles& run, const ContactExport& request, std::string& problem) {
  const std::optional<CsvTable> samples = readCsvTable(context.files, run.folder + filenames::kSamplesCsv);
  if (!samples || samples->rows.empty()) {
    problem = platform::toNativePath(run.folder) + " holds no analysed run (no " + filenames::kSamplesCsv + "): analyse it first";
    return std::nullopt;
  }
  std::vector<std::string> ranges;
  for (const auto& row : samples->rows) {
    if (!row.empty() && std::find(ranges.begin(), ranges.end(), row[0]) == ranges.end()) ranges.push_back(row[0]);
  }
  if (!request.range) return ranges.front();
  const std::string wanted = std::to_string(*request.range);
  if (std::find(ranges.begin(), ranges.end(), wanted) != ranges.end()) return wanted;
  std::string held;
  for (const std::string& range : ranges) held += (held.empty() ? "" : ", ") + range;
  problem = "--range: the run was not analysed at " + wanted + " m (its ranges: " + held + ")";
  return std::nullopt;
}

// Each node's id at range, by index, from nodes.csv.
std::vector<std::string> idsOf(RunContext& context, const RunFiles& run, const std::string& range) {
  std::vector<std::string> ids;
  const std::optional<CsvTable> nodes = readCsvTable(context.files, run.folder + filenames::kNodesCsv);
  const std::optional<size_t> id = nodes ? columnIn(*nodes, "id") : std::nullopt;
  for (const auto& row : nodes && id ? nodes->rows : std::vector<std::vector<std::string>>{}) {
    if (row.size() > *id && row[0] == range) ids.push_back(row[*id]);
  }
  return ids;
}

// The link periods of links.csv at range; why not.
std::optional<std::vector<ContactPeriod>> periodsOf(RunContext& context, const RunFiles& run, const std::string& range,
                                                    std::string& problem) {
  const std::string path = run.folder + filenames::kLinksCsv;
  const std::optional<CsvTable> links = readCsvTable(context.files, path);
  const std::vector<std::string> names{"i", "j", "up_second", "down_second", "duration"};
  std::vector<size_t> at;
  for (const std::string& name : names) {
    if (const auto c = links ? columnIn(*links, name) : std::nullopt) at.push_back(*c);
  }
  if (!links || at.size() != names.size()) {
    problem = platform::toNativePath(path) + ": no table of link periods (analyse the run first)";
    return std::nullopt;
  }
  std::vector<ContactPeriod> periods;
  for (const auto& row : links->rows) {
    if (row.empty() || row[0] != range || row.size() < links->columns.size()) continue;
    const std::optional<double> i = wholeNumber(row[at[0]]), j = wholeNumber(row[at[1]]), up = wholeNumber(row[at[2]]),
                                duration = wholeNumber(row[at[4]]);
    if (!i || !j || !up || !duration) {
      problem = platform::toNativePath(path) + ": a row that is no link period";
      return std::nullopt;
    }
    periods.push_back({static_cast<int>(*i), static_cast<int>(*j), *up, wholeNumber(row[at[3]]), *duration});
  }
  return periods;
}

// Each sample's links at range from the trace, by the disk.
bool writeEdges(RunContext& context, const RunFiles& run, const std::optional<int>& range, std::ostream& out, std::string& problem) {
  const std::optional<RunTrace> trace = readRunTrace(
      context.files, run, "edges are sampled from a trace: give the trace (<name>_out.txt) or the folder that holds it", problem, context.recordBudget);
  if (!trace) return false;
  const TraceHeader& header = trace->header;
  const TraceClock& clock = trace->clock;
  const auto idOf = [&](int node) { return trace->ids[static_cast<size_t>(node)]; };
  const int metres = range.value_or(header.range);
  out << kEdgesColumns << '\n';
  const std::vector<int> sampled = clock.sampledRecords(header);
  for (int record : sampled) {
    const std::shared_ptr<const RecordStore> store = trace->records->spanAhead(record, sampled.back());
    std::vector<Position> placed;
    std::vector<int> numbers;
    for (int node = 0; node < header.nodeCount; ++node) {
      if (const std::optional<Position> at = store->positionAt(node, record)) {
        placed.push_back(*at);
        numbers.push_back(node);
      }
    }
    const std::string t = clock.samples().label(record);
    for (const Link& link : linksInRange(placed, metres)) {
      const int i = numbers[static_cast<size_t>(link.from)], j = numbers[static_cast<size_t>(link.to)];
      out << metres << ',' << t << ',' << i << ',' << j << ',' << csvField(idOf(i)) << ',' << csvField(idOf(j)) << ','
          << csvNumber(link.length) << '\n';
    }
  }
  return true;
}

}  // namespace

bool exportContacts(RunContext& context, const ContactExport& request, std::ostream& out, std::string& problem) {
  const std::optional<RunFiles> found = existingRunFiles(context.files, request.path, problem);
  if (!found) return false;
  const RunFiles& run = *found;
  for (const std::string& written : {request.output, request.output + ".ids.csv"}) {
    const std::optional<std::string> own = request.output.empty() ? std::nullopt : runFileProblem(context.files, run.folder, run.trace, written);
    if (own) {
      problem = "--output: " + *own;
      return false;
    }
  }
  platform::StagedFiles staged(context.files);
  std::ostream* target = request.output.empty() ? &out : staged.create(request.output);
  if (!target) {
    problem = "--output: unable to create " + platform::toNativePath(request.output);
    return false;
  }
  if (request.format == ContactFormat::Edges) {
    if (!writeEdges(context, run, request.range, *target, problem)) return false;
    if (request.output.empty() || !staged.commit()) return true;
    problem = "--output: unable to write " + platform::toNativePath(request.output);
    return false;
  }
  const std::optional<std::string> range = rangeOf(context, run, request, problem);
  if (!range) return false;
  const std::optional<std::vector<ContactPeriod>> periods = periodsOf(context, run, *range, problem);
  if (!periods) return false;
  if (request.format == ContactFormat::One) writeOneEvents(*target, *periods);
  if (request.format == ContactFormat::Ion) writeIonPlan(*target, *periods, request.settings);
  if (request.format == ContactFormat::Hdtn) writeHdtnPlan(*target, *periods, request.settings);
  const std::string idsPath = request.output.empty() ? run.folder + filenames::kContactIds : request.output + ".ids.csv";
  if (std::ostream* ids = staged.create(idsPath)) writeContactIds(*ids, idsOf(context, run, *range));
  if (staged.commit()) {
    problem = "unable to write " + platform::toNativePath(request.output.empty() ? idsPath : request.output);
    return false;
  }
  return true;
}
