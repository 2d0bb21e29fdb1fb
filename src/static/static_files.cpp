// Static statistics file contents and their failure messages.
#include "static/static_files.h"

#include <functional>
#include <ostream>
#include <sstream>

#include "core/conversions.h"
#include "core/file_names.h"
#include "core/lines.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "platform/staged_files.h"
#include "topology/dot_snapshot.h"
#include "topology/figure_columns.h"
#include "topology/radio.h"

namespace {

// Pairs a file's name with the function that writes its content and the message for when that goes
// wrong. writeStaticFiles walks the table twice: once to fill the files, once to find the entry
// whose path a failed commit returned.
struct StaticFile {
  const char* name;
  const char* failure;
  std::function<void(std::ostream&, const TopologyFigures&)> write;
};

// No writer here may put out a line end, because staticValues takes text with one for a dynamic
// analysis's file and refuses it.
const StaticFile kFiles[] = {
    {filenames::kAverageNeighbours, "Unable to make average neighbours file:\n",
     [](std::ostream& out, const TopologyFigures& f) { out << formatNumber(f.averageNeighbours); }},
    {filenames::kMostNeighbours, "Unable to make most neighbours file:\n",
     [](std::ostream& out, const TopologyFigures& f) {
       for (int node : f.mostNeighbours) out << node << ' ';
       out << " (" << f.maxNeighbours << ')';
     }},
    {filenames::kAveragePathLength, "Unable to make average path length file:\n",
     [](std::ostream& out, const TopologyFigures& f) {
       out << formatNumber(f.averagePathHops) << ' ' << formatNumber(f.averagePathMetres);
     }},
    {filenames::kDiameter, "Unable to make diameter file:\n",
     [](std::ostream& out, const TopologyFigures& f) { out << f.diameterHops << ' ' << f.diameterMetres; }},
    {filenames::kComponents, "Unable to make components file:\n",
     [](std::ostream& out, const TopologyFigures& f) { out << f.components; }},
    {filenames::kNodeCentrality, "Unable to make node centrality file:\n",
     [](std::ostream& out, const TopologyFigures& f) {
       for (int node : f.centralNodes) out << formatNumber(node) << ' ';
     }},
};

void logUnwritten(RunContext& context, const char* message, const std::string& path) {
  context.clearConsole();
  logFileFailure(context, message + path + "\n");
  context.clearConsole();
}

// One row of "static.csv".
void writeStaticRow(std::ostream& out, const std::string& range, const TopologyFigures& figures, size_t links,
                    bool intervalColumns, const RadioSettings* radio) {
  // An empty range still puts out its comma, so the row keeps its place under the header's
  // columns.
  out << range << ',';
  writeFigureColumns(out, static_cast<long long>(figures.linkCounts.size()), links, figures);
  // The header in writeStaticFiles tests the same flag; the two must agree or the radio columns
  // shift.
  if (intervalColumns) {
    out << ',';
    writeIntervalColumns(out, figures);
  }
  out << ',' << radioValues(radio ? *radio : RadioSettings{});  // a run without radio options: the disk's
  out << '\n';
}

}  // namespace

// The caller must check problem before using values: a failure at the second number leaves the
// first one filled in. count may be at most 2, the size of values.
StaticValues staticValues(const std::string& text, int count) {
  StaticValues read;
  // Tested before splitting, so that "1.5\n2.5" is reported as a dynamic layout and its first
  // sample is not taken for the static value.
  if (text.find('\n') != std::string::npos) {
    read.problem = StaticValues::DynamicLayout;
    return read;
  }
  const std::vector<std::string_view> words = splitWords(text);
  for (size_t k = 0; k < static_cast<size_t>(count); ++k) {
    // A missing word counts as not a number, so "2" read with count 2 fails at k = 1. Words beyond
    // count are ignored.
    const std::optional<double> value = k < words.size() ? statisticNumber(words[k]) : std::nullopt;
    if (!value) {
      read.problem = StaticValues::NotANumber;
      return read;
    }
    read.values[k] = *value;
  }
  return read;
}

bool writeStaticFiles(RunContext& context, const filenames::ScenarioFiles& files, const StaticResult& result) {
  const TopologyFigures& figures = result.first.figures;
  const std::vector<Position>& positions = result.positions;
  context.runLog << "Creating output files...\n";
  // Kept apart from created: a failed snapshot does not hold back the statistics, but still makes
  // the result false.
  bool snapshotWritten = true;
  if (result.dotWanted) {
    const std::string path = files.statistics(filenames::kStaticSnapshot);
    snapshotWritten =
        writeDotSnapshotFile(context.files, path, positions, PresentNodes::everyone(static_cast<int>(positions.size())), result.links);
    if (!snapshotWritten) logUnwritten(context, "Unable to make graphViz visualization:\n", path);  // the statistics go on
  }
  // Every file is written before any replaces its earlier version.
  platform::StagedFiles staged(context.files);
  bool created = true;
  for (const StaticFile& file : kFiles) {
    std::ostream* out = staged.create(files.statistics(file.name));
    if (out == nullptr) {
      logUnwritten(context, file.failure, files.statistics(file.name));
      created = false;
      // Going on to the next file logs every one that cannot be created in a single run; created
      // then prevents the commit.
      continue;
    }
    file.write(*out, figures);
  }
  if (std::ostream* csv = staged.create(files.statistics(filenames::kStaticCsv))) {
    *csv << "range," << kFigureColumns << (result.intervalColumns ? std::string(",") + kIntervalColumns : std::string())
         << ',' << kRadioColumns << "\n";
    // The first row's link count comes from the link list itself, not from result.first.links;
    // further rows carry their own count.
    writeStaticRow(*csv, result.first.range, figures, result.links.size(), result.intervalColumns, result.radio);
    for (const StaticRow& row : result.further) writeStaticRow(*csv, row.range, row.figures, row.links, result.intervalColumns, result.radio);
  } else {
    logUnwritten(context, "Unable to make static table:\n", files.statistics(filenames::kStaticCsv));
    created = false;
  }
  // Only commit replaces the earlier files, so leaving here keeps the previous set.
  if (!created) return false;
  const std::optional<std::string> failed = staged.commit();
  for (const StaticFile& file : kFiles) {
    // The match is by path text, so both create and this test must build the path with
    // files.statistics.
    if (failed && *failed == files.statistics(file.name)) logUnwritten(context, file.failure, *failed);
  }
  return !failed && snapshotWritten;
}
