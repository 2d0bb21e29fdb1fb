// Contacts from a run's tables, or edges from its trace.
#include "dynamic/contact_export.h"


#include <array>
#include <cmath>
#include <set>

#include "core/conversions.h"
#include "core/csv.h"
#include "core/file_names.h"
#include "core/measured_range.h"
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
  // The match is exact and the first of two equal names wins, so columns are found by name
  // wherever they stand in the table.
  for (size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c] == name) return c;
  }
  return std::nullopt;
}

// What links.csv's rows are checked against: the run's range, its nodes' ids at that range (from
// nodes.csv, by index) and its sample seconds (from samples.csv).
struct RunAtRange {
  // Kept as the text of the tables' first column, since rows are picked by comparing strings, not
  // numbers.
  std::string range;
  // A node's index is its place here, so the size is also the bound periodOf checks node numbers
  // against.
  std::vector<std::string> ids;
  std::set<double> seconds;
};

// The range the rows are taken at: the one asked for, else the first of samples.csv; why not.
std::optional<RunAtRange> runAt(RunContext& context, const RunFiles& run, const ContactExport& request, std::string& problem) {
  const std::optional<CsvTable> samples = readCsvTable(context.files, run.folder + filenames::kSamplesCsv);
  if (!samples || samples->rows.empty()) {
    problem = platform::toNativePath(run.folder) + " holds no analysed run (no " + filenames::kSamplesCsv + "): analyse it first";
    return std::nullopt;
  }
  // Each range once, in the order first met: rows starting 100, 100, 250 give {100, 250}, and 100
  // is then the default.
  std::vector<std::string> ranges;
  for (const auto& row : samples->rows) {
    if (!row.empty() && std::find(ranges.begin(), ranges.end(), row[0]) == ranges.end()) ranges.push_back(row[0]);
  }
  RunAtRange at;
  at.range = request.range ? std::to_string(*request.range) : ranges.front();
  // A requested range must equal a table entry as text: 100 becomes "100" and matches neither
  // "250" nor "100.5". The refusal lists the ranges that would match.
  if (std::find(ranges.begin(), ranges.end(), at.range) == ranges.end()) {
    std::string held;
    for (const std::string& range : ranges) held += (held.empty() ? "" : ", ") + range;
    problem = "--range: the run was not analysed at " + at.range + " m (its ranges: " + held + ")";
    return std::nullopt;
  }
  // Only the chosen range's rows count, so a second measured at another range alone does not pass
  // as a sample of this one.
  for (const auto& row : samples->rows) {
    const std::optional<double> second = row.size() > 1 && row[0] == at.range ? wholeNumber(row[1]) : std::nullopt;
    if (second) at.seconds.insert(*second);
  }
  const std::optional<CsvTable> nodes = readCsvTable(context.files, run.folder + filenames::kNodesCsv);
  const std::optional<size_t> id = nodes ? columnIn(*nodes, "id") : std::nullopt;
  // Rows of other ranges are passed over, or the ids would repeat: 50 nodes at two ranges are 100
  // rows but 50 ids. Without nodes.csv or its id column the list stays empty, and periodOf then
  // refuses the first link row it gets.
  for (const auto& row : nodes && id ? nodes->rows : std::vector<std::vector<std::string>>{}) {
    if (row.size() > *id && row[0] == at.range) at.ids.push_back(row[*id]);
  }
  return at;
}

// A row's fields i, j, up, down and duration as a link period of the run; why they are none
// (into problem): a node that nodes.csv does not hold, a time that is no sample of samples.csv, a
// duration that is no number of seconds.
std::optional<ContactPeriod> periodOf(const RunAtRange& at, const std::array<const std::string*, 5>& fields, std::string& problem) {
  std::array<int, 2> nodes{};
  for (size_t k = 0; k < nodes.size(); ++k) {
    const std::optional<double> index = wholeNumber(*fields[k]);
    // The number is read as a double, so a fraction has to be ruled out before the cast: with 50
    // ids, 49 passes, while 50, -1 and 3.5 are refused.
    if (!index || *index < 0 || *index >= static_cast<double>(at.ids.size()) || *index != std::floor(*index)) {
      problem = "node " + *fields[k] + " is no node of the run (" + filenames::kNodesCsv + " holds " + std::to_string(at.ids.size()) + ")";
      return std::nullopt;
    }
    nodes[k] = static_cast<int>(*index);
  }
  if (nodes[0] == nodes[1]) {
    problem = "node " + *fields[0] + " is linked to itself";
    return std::nullopt;
  }
  std::array<std::optional<double>, 2> times{};  // up, and down when the link went down
  for (size_t k = 0; k < times.size(); ++k) {
    const std::string& time = *fields[2 + k];
    // An empty down second is allowed and leaves times[1] unset, which marks a link that did not
    // go down. An empty up second gets no such pass and goes through the check below.
    if (k == 1 && time.empty()) continue;
    times[k] = wholeNumber(time);
    // The lookup compares doubles for equality. That works because both tables' seconds are read
    // by the same wholeNumber, so equal text gives equal values.
    if (!times[k] || at.seconds.count(*times[k]) == 0) {
      problem = time + " is no sample second of the run (" + filenames::kSamplesCsv + ")";
      return std::nullopt;
    }
  }
  const std::optional<double> duration = wholeNumber(*fields[4]);
  if (!duration || *duration < 0) {
    problem = "the duration " + *fields[4] + " is no number of seconds";
    return std::nullopt;
  }
  // times[0] holds a value here, as the loop above can skip only the down second and returns on a
  // failed up second.
  return ContactPeriod{nodes[0], nodes[1], *times[0], times[1], *duration};
}

// The link periods of links.csv at range; why not (by file and line).
std::optional<std::vector<ContactPeriod>> periodsOf(RunContext& context, const RunFiles& run, const RunAtRange& at, std::string& problem) {
  const std::string path = run.folder + filenames::kLinksCsv;
  const std::optional<CsvTable> links = readCsvTable(context.files, path);
  // This order is the order periodOf expects its five fields in; changing one means changing the
  // other.
  const std::vector<std::string> names{"i", "j", "up_second", "down_second", "duration"};
  std::vector<size_t> column;
  for (const std::string& name : names) {
    // A missing name adds nothing, so the size test below catches it, and column[k] belongs to
    // names[k] only once that test has passed.
    if (const auto c = links ? columnIn(*links, name) : std::nullopt) column.push_back(*c);
  }
  if (!links || column.size() != names.size()) {
    problem = platform::toNativePath(path) + ": no table of link periods (analyse the run first)";
    return std::nullopt;
  }
  std::vector<ContactPeriod> periods;
  for (size_t k = 0; k < links->rows.size(); ++k) {
    const auto& row = links->rows[k];
    // Rows of other ranges are skipped without a word, and so are rows shorter than the header,
    // which keeps every index in column within the row.
    if (row.empty() || row[0] != at.range || row.size() < links->columns.size()) continue;
    std::string wrong;
    const std::optional<ContactPeriod> period =
        periodOf(at, {&row[column[0]], &row[column[1]], &row[column[2]], &row[column[3]], &row[column[4]]}, wrong);
    // One bad row ends the export with no periods at all, rather than leaving a gap in the
    // contacts.
    if (!period) {
      problem = platform::toNativePath(path) + ": line " + std::to_string(links->lines[k]) + ": " + wrong;
      return std::nullopt;
    }
    periods.push_back(*period);
  }
  return periods;
}

// Each sample's links at range from the trace, by the disk.
bool writeEdges(RunContext& context, const RunFiles& run, const std::optional<int>& range, std::ostream& out, std::string& problem) {
  // samples.csv is read only when the run has no trace, to tell recorded contacts, which get a
  // message of their own, from a trace that is merely absent. The latter falls through to
  // openRunTrace.
  const std::optional<CsvTable> samples = run.trace.empty() ? readCsvTable(context.files, run.folder + filenames::kSamplesCsv) : std::nullopt;
  if (samples && isOfRecordedContacts(*samples)) {
    problem = platform::toNativePath(run.folder) + " is a run of recorded contacts, without a trace to sample: its edges are written by analyse --contacts edges";
    return false;
  }
  const std::optional<OpenTrace> trace = openRunTrace(
      context.files, run, "edges are sampled from a trace: give the trace (<name>_out.txt) or the folder that holds it", problem, context.recordBudget);
  if (!trace) return false;
  const TraceHeader& header = *trace->header;
  const TraceClock& clock = *trace->clock;
  const auto idOf = [&](int node) { return trace->idOf(node); };
  // Unlike runAt, this does not ask whether the run was analysed at the range: links are worked
  // out anew from positions, so another range will do. The trace's own is the default.
  const int metres = range.value_or(header.range);
  out << kEdgesColumns << '\n';
  const std::vector<int> sampled = clock.sampledRecords(header);
  for (int record : sampled) {
    const std::shared_ptr<const RecordStore> store = trace->records->spanAhead(record, sampled.back());
    std::vector<Position> placed;
    // Runs parallel to placed and leads from a position's place there back to its node. If only
    // nodes 0, 2 and 3 have a position at the record, numbers is {0, 2, 3} and a link from 1 to 2
    // joins nodes 2 and 3.
    std::vector<int> numbers;
    for (int node = 0; node < header.nodeCount; ++node) {
      // A node without a position at this record is left out of the sample and so has no edge in
      // it.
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

// Settles the target first, then takes one of two ways: edges come from the trace, the other
// formats from the run's tables. Each helper puts its reason into problem before it fails, so a
// plain false is enough here.
bool exportContacts(RunContext& context, const ContactExport& request, std::ostream& out, std::string& problem) {
  const std::optional<RunFiles> found = existingRunFiles(context.files, request.path, problem);
  if (!found) return false;
  const RunFiles& run = *found;
  // Checked before the staged file is created, so an output that clashes with the run is refused
  // before anything is staged for it.
  if (const auto own = request.output.empty() ? std::nullopt : runFileProblem(context.files, run.folder, run.trace, request.output)) {
    problem = "--output: " + *own;
    return false;
  }
  platform::StagedFiles staged(context.files);
  std::ostream* target = request.output.empty() ? &out : staged.create(request.output);
  if (!target) {
    problem = "--output: unable to create " + platform::toNativePath(request.output);
    return false;
  }
  if (request.format == ContactFormat::Edges) {
    if (!writeEdges(context, run, request.range, *target, problem)) return false;
    // Without --output the edges went straight to the stream and nothing was staged, so there is
    // nothing to commit. A commit that returns true has failed, here as below.
    if (request.output.empty() || !staged.commit()) return true;
    problem = "--output: unable to write " + platform::toNativePath(request.output);
    return false;
  }
  // Both tables are read and every period checked before a contact is written, so a bad row leaves
  // the target without events.
  const std::optional<RunAtRange> at = runAt(context, run, request, problem);
  if (!at) return false;
  const std::optional<std::vector<ContactPeriod>> periods = periodsOf(context, run, *at, problem);
  if (!periods) return false;
  // The ids' file is made before the first event is written, so a run folder that cannot take it
  // fails before anything reaches the stream.
  const std::string idsPath = request.output.empty() ? run.folder + filenames::kContactIds : request.output + ".ids.csv";
  std::ostream* ids = staged.create(idsPath);
  if (!ids) {
    problem = "unable to write " + platform::toNativePath(idsPath) + (request.output.empty() ? " (the nodes' ids): give --output FILE" : "");
    return false;
  }
  writeContactIds(*ids, at->ids);
  contactFormatRow(request.format).write(*target, *periods, request.settings);
  // The commit is needed even when the events went to the stream, because the ids' file is staged
  // in either case; it is then the file the message names.
  if (staged.commit()) {
    problem = "unable to write " + platform::toNativePath(request.output.empty() ? idsPath : request.output);
    return false;
  }
  return true;
}
