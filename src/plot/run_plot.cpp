// Choosing what to draw, writing the scripts and running gnuplot and neato on them.
#include "plot/run_plot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/conversions.h"
#include "core/file_names.h"
#include "core/measured_range.h"
#include "core/lines.h"
#include "trace/trace_reader.h"
#include "plot/plot_scripts.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "topology/dot_snapshot.h"

namespace {

// Turns result tables or a DOT snapshot into pictures by writing scripts and running gnuplot or
// neato on them. runPlot picks the path: drawSnapshot writes one graph and runs neato, while
// drawTables reads CSV tables, builds plots from them and hands these to drawPlots. Files and
// programs are reached through the RunContext. Each script must be on disk before its program
// starts, because the program gets only a name relative to the folder it runs in. Failures are
// printed to errors, then returned as Failed or an empty count.
bool writeFile(platform::FileSystem& files, const std::string& path, const std::string& text) {
  const std::unique_ptr<std::ostream> out = files.openForWriting(path);
  return out && (*out << text).flush();
}

// Runs program on arguments in folder; on failure says why, with what the program printed.
bool run(RunContext& context, std::ostream& errors, const std::vector<std::string>& arguments, const std::string& folder,
         const std::string& package, const std::string& command = "plot") {
  const platform::ProgramResult result = context.programs.run(arguments, platform::toNativePath(folder));
  if (result.status == 0) return true;
  // 127 is the status a shell gives for a command it cannot find, so this message names the
  // package to install instead of quoting output.
  if (result.status == 127) {
    errors << "manetstat " << command << ": " << arguments.front() << " could not be run (Debian package " << package << ")\n";
  } else {
    // The message takes the last argument as the input file, so callers must put that file last:
    // "x.gp" run in "out/plots" is reported as "out/plots/x.gp".
    errors << "manetstat " << command << ": " << arguments.front() << " failed on " << folder << "/" << arguments.back() << ":\n"
           << result.printed;
  }
  return false;
}

}  // namespace

std::optional<int> drawPlots(RunContext& context, std::ostream& errors, const std::string& command,
                             const std::string& plotsFolder, const std::vector<Plot>& plots) {
  const platform::FolderCreation made = context.files.makeDirectory(plotsFolder);
  // Only these two results stop the drawing; with any other the folder is taken as usable.
  if (made == platform::FolderCreation::Failed || made == platform::FolderCreation::ParentMissing) {
    errors << "manetstat " << command << ": unable to create folder " << plotsFolder << "\n";
    return std::nullopt;
  }
  int drawn = 0;
  for (const Plot& plot : plots) {
    bool written = true;
    // After the first failed write the && skips the plot's remaining files. All of them must be
    // written before gnuplot starts, since the script reads its data from them.
    for (const PlotFile& file : plot.files) written = written && writeFile(context.files, plotsFolder + "/" + file.name, file.text);
    if (!written) {
      errors << "manetstat " << command << ": unable to write in " << plotsFolder << "\n";
      return std::nullopt;
    }
    // One failing plot ends the whole call and the count is dropped, but the files of plots
    // already drawn stay in the folder.
    if (!run(context, errors, {"gnuplot", plot.stem + ".gp"}, plotsFolder, "gnuplot-nox", command)) return std::nullopt;
    ++drawn;
  }
  return drawn;
}

namespace {

Outcome drawTables(RunContext& context, std::ostream& out, std::ostream& errors, const std::string& folder) {
  const std::string prefix = filenames::folderPrefix(folder, '/');
  std::vector<Plot> plots;
  // All three start as Missing so that a table that is never tried cannot look cut short in the
  // check below.
  TableRead summaryRead = TableRead::Missing, samplesRead = TableRead::Missing, linksRead = TableRead::Missing;
  std::string problem;
  const auto summary = readCsvTable(context.files, prefix + filenames::kSummaryCsv, &summaryRead, &problem);
  // A summary takes precedence: samples are read only without one, and links only when there are
  // samples.
  const auto samples = summary ? std::nullopt : readCsvTable(context.files, prefix + filenames::kSamplesCsv, &samplesRead, &problem);
  const auto links = samples ? readCsvTable(context.files, prefix + filenames::kLinksCsv, &linksRead, &problem) : std::nullopt;
  for (const auto& [read, name] : {std::pair{summaryRead, filenames::kSummaryCsv}, {samplesRead, filenames::kSamplesCsv},
                                   {linksRead, filenames::kLinksCsv}}) {
    // A table cut short fails the command before any plot is built, so no picture shows part of
    // the data as if it were the whole.
    if (read != TableRead::Cut) continue;
    errors << "manetstat plot: " << prefix << name << " is cut short (" << problem << ")\n";
    return Outcome::Failed;
  }
  if (summary) {
    plots = summaryPlots(*summary);
  } else if (samples) {
    // A run of recorded contacts (its rows have no range) adds the inter-contact times' CCDF.
    const bool recorded = isOfRecordedContacts(*samples);
    // The tables besides the samples are passed on as optionals, so a scenario without journeys or
    // coverage still reaches scenarioPlots.
    plots = scenarioPlots(*samples, links, platform::readWholeFile(context.files, prefix + filenames::kCoverageCsv),
                          readCsvTable(context.files, prefix + filenames::kJourneysCsv),
                          readCsvTable(context.files, prefix + filenames::kJourneyDelaysCsv),
                          recorded ? readCsvTable(context.files, prefix + filenames::kIntercontactsCsv) : std::nullopt);
  } else {
    errors << "manetstat plot: nothing to draw in " << folder << ": give a summary folder (with " << filenames::kSummaryCsv
           << ") or a scenario's output folder (with " << filenames::kSamplesCsv << ")\n";
    return Outcome::Failed;
  }
  const std::string plotsFolder = prefix + filenames::kPlotsFolder;
  const std::optional<int> drawn = drawPlots(context, errors, "plot", plotsFolder, plots);
  if (!drawn) return Outcome::Failed;
  out << "drew " << *drawn << " plots in " << plotsFolder << " (PNG and SVG, each with its gnuplot script)\n";
  return Outcome::Completed;
}

// The transmission range in the header of the trace beside the snapshot; 0 without one.
double rangeOfTraceIn(platform::FileSystem& files, const std::string& folder) {
  const auto traces = files.listDirectory(folder.empty() ? "." : folder, std::string("*") + filenames::kTraceSuffix);
  // With several traces in the folder the first one listed decides the range.
  if (!traces || traces->empty()) return 0;
  const std::unique_ptr<std::istream> in = files.openForReading(filenames::folderPrefix(folder, '/') + traces->front());
  // A negative range in the header becomes 0, the value callers take as unknown.
  return in ? std::max(0, readTraceHeader(*in).range) : 0;
}

// The range the snapshot's graph was linked within: for the static one the first range of
// static.csv beside it, for the others the trace's; 0 when neither says.
double rangeOfSnapshot(platform::FileSystem& files, const std::string& folder, const std::string& name) {
  if (name != filenames::kStaticSnapshot) return rangeOfTraceIn(files, folder);
  const auto table = readCsvTable(files, filenames::folderPrefix(folder.empty() ? "." : folder, '/') + filenames::kStaticCsv);
  // The range is the first cell of the first row; a table without rows, or a cell that is no
  // number, gives 0.
  if (!table || table->rows.empty() || table->rows.front().empty()) return 0;
  return wholeNumber(table->rows.front().front()).value_or(0);
}

// The graph neato draws with -n2: positions in points, about 1000 across, a dashed circle of the
// range around each node, at the same scale.
std::string rangeDrawing(const SnapshotGraph& graph, double range) {
  // Starting at 1 keeps the division below from dividing by zero when every node stands at the
  // origin.
  double extent = 1;
  for (const auto& [name, at] : graph.nodes) extent = std::max({extent, std::fabs(at.x), std::fabs(at.y)});
  // The farthest coordinate from the origin lands at 1000 points: with an extent of 500 m the
  // scale is 2 points a metre.
  const double scale = 1000 / extent;
  std::ostringstream dot;
  dot << "graph G {\n  graph [bgcolor=white, pad=0.4, labelloc=b, label=\"" << graph.nodes.size() << " nodes, "
      << graph.links.size() << " links; dashed circles: the " << range << " m range; 1 m = " << scale << " pt\"];\n"
      << "  node [shape=point, width=0.07, color=\"#08306b\"];\n  edge [color=\"#6baed6\", penwidth=1.2];\n";
  // Graphviz takes widths in inches of 72 points, and the circle's width is twice the range. A
  // range of 100 m at scale 2 gives 400 points, about 5.56 inches.
  const double width = 2 * range * scale / 72;
  for (const auto& [name, at] : graph.nodes) {
    if (range > 0) {
      // The circle is a node of its own, and the "range " prefix keeps its name apart from the
      // real node's; with one shared name the later statement would change the same node.
      dot << "  \"range " << name << "\" [pos=\"" << at.x * scale << "," << at.y * scale << "!\", shape=circle, width=" << width
          << ", height=" << width << ", fixedsize=true, label=\"\", style=dashed, color=\"#c6dbef\"];\n";
    }
  }
  for (const auto& [name, at] : graph.nodes) dot << "  \"" << name << "\" [pos=\"" << at.x * scale << "," << at.y * scale << "!\"];\n";
  for (const auto& [from, to] : graph.links) dot << "  \"" << from << "\" -- \"" << to << "\";\n";
  dot << "}\n";
  return dot.str();
}

Outcome drawSnapshot(RunContext& context, std::ostream& out, std::ostream& errors, const PlotSettings& settings) {
  const std::optional<std::string> text = platform::readWholeFile(context.files, settings.path);
  const std::optional<std::string> stem = filenames::withoutExtension(settings.path, ".dot");
  // A path that does not end in ".dot" gets the same message as an unreadable file, as the output
  // names are built from the stem.
  if (!text || !stem) {
    errors << "manetstat plot: no DOT snapshot " << settings.path << "\n";
    return Outcome::Failed;
  }
  const SnapshotGraph graph = readDotSnapshot(*text);
  if (graph.nodes.empty()) {
    errors << "manetstat plot: no node positions in " << settings.path << "\n";
    return Outcome::Failed;
  }
  // Either kind of slash ends the folder part; a bare file name leaves folder empty, which is
  // turned into "." where a real folder is needed.
  const size_t cut = settings.path.find_last_of("/\\");
  const std::string folder = cut == std::string::npos ? "" : settings.path.substr(0, cut);
  // A range given in the settings wins over the one found in the files beside the snapshot.
  const double range = settings.range > 0 ? settings.range : rangeOfSnapshot(context.files, folder, filenames::baseName(settings.path));
  const std::string base = filenames::baseName(*stem);
  // The graph goes to its own file, so "run/a.dot" gives "run/a.neato.dot" and the snapshot stays
  // as it was.
  if (!writeFile(context.files, *stem + ".neato.dot", rangeDrawing(graph, range))) {
    errors << "manetstat plot: unable to write " << *stem << ".neato.dot\n";
    return Outcome::Failed;
  }
  // -n2 makes neato keep the given positions instead of laying the graph out. The names carry no
  // folder because neato runs inside it.
  if (!run(context, errors, {"neato", "-n2", "-Tpng", "-o", base + ".png", base + ".neato.dot"}, folder.empty() ? "." : folder,
           "graphviz")) {
    return Outcome::Failed;
  }
  out << "drew " << *stem << ".png" << (range > 0 ? "" : " (no range known: give --range)") << "\n";
  return Outcome::Completed;
}

}  // namespace

Outcome runPlot(RunContext& context, std::ostream& out, std::ostream& errors, const PlotSettings& given) {
  PlotSettings settings = given;
  // The root is put in front before the two paths part, so snapshots and tables are both looked up
  // inside it.
  if (!settings.outputRoot.empty()) settings.path = filenames::folderPrefix(settings.outputRoot, '/') + settings.path;
  if (settings.snapshot) return drawSnapshot(context, out, errors, settings);
  std::string folder = settings.path;
  // A path naming the summary file is cut back to its folder; the bare file name leaves nothing
  // and becomes "." below.
  if (filenames::baseName(folder) == filenames::kSummaryCsv) folder = folder.substr(0, folder.size() - std::string(filenames::kSummaryCsv).size());
  if (folder.empty()) folder = ".";
  return drawTables(context, out, errors, folder);
}
