// Data files in gnuplot's blank-separated form (a block per range, two blank lines between) and
// the scripts that draw them.
#include "plot/plot_scripts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "core/conversions.h"
#include "core/ranges.h"
#include "dynamic/statistics_files.h"
#include "plot/figure_names.h"

namespace {

// "avg_path_hops" as a title: underscores as blanks (gnuplot would take them for subscripts).
std::string words(std::string name) {
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

// A text inside double quotes in a script.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string script(const std::string& stem, const std::string& title, const std::string& settings,
                   const std::string& plot) {
  return "# " + title + "\n# Drawn by manetstat; edit it and run gnuplot " + stem + ".gp to restyle.\n"
         "set terminal pngcairo size 960,600 enhanced font 'Sans,11'\nset output '" + stem + ".png'\n"
         "set title " + quoted(title) + " noenhanced\nset grid\nset key below noenhanced\n" + settings +
         plot + "\nset terminal svg size 960,600 dynamic enhanced font 'Sans,11'\nset output '" + stem + ".svg'\nreplot\n";
}

}  // namespace

std::string colour(size_t k) {
  static constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b"};
  return kColours[k % (sizeof kColours / sizeof kColours[0])];
}

std::vector<std::pair<double, double>> shareAtLeast(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::vector<std::pair<double, double>> points;
  for (size_t k = 0; k < values.size(); ++k) {
    if (k > 0 && values[k] == values[k - 1]) continue;  // the first of equal values: all of them are at least it
    points.emplace_back(values[k], static_cast<double>(values.size() - k) / static_cast<double>(values.size()));
  }
  return points;
}

Plot figureFiles(const std::string& stem, const std::string& title, const std::string& settings,
                 const std::string& plot, const std::string& data) {
  return Plot{stem, {{stem + ".gp", script(stem, title, settings, plot)}, {stem + ".dat", data}}};
}

namespace {

// A field as a finite number; empty optional for anything else.
std::optional<double> number(const std::vector<std::string>& row, size_t column) {
  if (column >= row.size() || row[column].empty()) return std::nullopt;
  return wholeNumber(row[column]);
}

// A range field as the whole metres the tables hold, in the form the scripts write it, or "" for
// the rows of recorded contacts (no range); empty optional for anything else, whose rows are
// passed over (a script holds only the tool's text).
std::optional<std::string> rangeText(const std::vector<std::string>& row, size_t column) {
  if (column < row.size() && row[column].empty()) return std::string();
  const std::optional<double> metres = number(row, column);
  if (!metres || std::fabs(*metres) > 1e15) return std::nullopt;
  return metresText(*metres);
}

// True when name is a per-sample figure of the analysis: a column of samples.csv but its range
// and second. Nothing else becomes a file name or a script's text.
bool isFigure(const std::string& name) {
  static const std::vector<std::string> columns = samplesColumns();
  return name != "range" && name != "second" && std::find(columns.begin(), columns.end(), name) != columns.end();
}

// Adds value to list unless it is there: lists in the order values first appear.
void addOnce(std::vector<std::string>& list, const std::string& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// The ranges of a table whose first column is the range, in the order they first appear.
std::vector<std::string> rangesOf(const CsvTable& table) {
  std::vector<std::string> ranges;
  for (const auto& row : table.rows) {
    if (const std::optional<std::string> range = rangeText(row, 0)) addOnce(ranges, *range);
  }
  return ranges;
}

size_t columnOf(const CsvTable& table, const std::string& name) {
  return static_cast<size_t>(std::find(table.columns.begin(), table.columns.end(), name) - table.columns.begin());
}

// Lines of one plot clause per range: "'data' index k using ... title 'what, R m'".
std::string perRange(const std::vector<std::string>& ranges, const std::string& data,
                     const std::string& clause) {
  std::string plot = "plot ";
  for (size_t k = 0; k < ranges.size(); ++k) {
    std::string text = clause;
    // Recorded contacts have no range: their lines are named so.
    const std::string range = ranges[k].empty() ? "recorded contacts" : ranges[k] + " m";
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"@DATA", data}, {"@INDEX", std::to_string(k)}, {"@COLOUR", colour(k)}, {"@RANGE m", range}, {"@RANGE", ranges[k]}}) {
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    }
    plot += (k > 0 ? ", \\\n     " : "") + text;
  }
  return plot;
}

// The data of the ranges that have a point, each as a block; the ranges drawn.
struct Blocks {
  std::ostringstream data;
  std::vector<std::string> ranges;

  void add(const std::string& range, const std::string& heading, const std::string& points) {
    if (points.empty()) return;  // gnuplot refuses a block without points
    data << "# range " << range << ": " << heading << "\n" << points << "\n\n";
    ranges.push_back(range);
  }

  // The plot "<stem>.gp" of these blocks, in "<stem>.dat", with clause drawn for each range;
  // none without a block.
  std::optional<Plot> plot(const std::string& stem, const std::string& title, const std::string& settings,
                           const std::string& clause) const {
    if (ranges.empty()) return std::nullopt;
    return figureFiles(stem, title, settings, perRange(ranges, stem + ".dat", clause), data.str());
  }
};

// A figure's plain words and unit from the figure table; a column it does not know keeps its name.
std::string figureWords(const std::string& column) {
  const FigureName figure = figureName(column);
  return figure.title[0] != '\0' ? figure.title : words(column);
}

// Axes of a figure over time (or the summary's steps), its y axis held to the figure's bounds.
std::string overTime(const std::string& column, const std::string& time) {
  const FigureName figure = figureName(column);
  const std::string range = figure.yRange();
  return "set xlabel '" + time + "'\nset ylabel " + quoted(figure.title[0] != '\0' ? axisTitle(figure) : words(column)) +
         " noenhanced\n" + (range.empty() ? "" : "set yrange " + range + "\n");
}

// The ranges a figure is drawn at: every one, or the first for a figure that does not depend on
// the range (drawn once).
std::vector<std::string> rangesFor(const std::string& column, const std::vector<std::string>& ranges) {
  if (figureName(column).dependsOnRange || ranges.empty()) return ranges;
  return {ranges.front()};
}

// A line's title: its range, or for a range-free figure none.
std::string rangeTitle(const std::string& column) { return figureName(column).dependsOnRange ? ", @RANGE m" : ""; }

std::optional<Plot> summaryFigure(const CsvTable& summary, const std::string& figure,
                                  const std::vector<std::string>& allRanges) {
  Blocks blocks;
  const FigureName name = figureName(figure);
  for (const std::string& range : rangesFor(figure, allRanges)) {
    std::ostringstream points;
    for (const auto& row : summary.rows) {
      if (row.size() < 8 || row[0] != "dynamic" || row[3] != figure || rangeText(row, 1) != range) continue;
      const auto step = number(row, 2), mean = number(row, 4);
      if (!step || !mean) continue;
      const double half = number(row, 7).value_or(0);
      // A band stops at the figure's bounds (0 for a count, 1 for a share).
      points << csvNumber(*step) << ' ' << *mean << ' ' << name.clip(*mean - half) << ' ' << name.clip(*mean + half) << '\n';
    }
    blocks.add(range, "step mean low high", points.str());
  }
  return blocks.plot(figure, figureWords(figure) + ": mean over the scenarios with its 95% band", overTime(figure, "step"),
                     "'@DATA' index @INDEX using 1:3:4 with filledcurves lc rgb '@COLOUR' fs transparent "
                     "solid 0.2 noborder title '95% band" + rangeTitle(figure) + "', '' index @INDEX using 1:2 with lines "
                     "lc rgb '@COLOUR' lw 2 title 'mean" + rangeTitle(figure) + "'");
}

std::optional<Plot> sampleFigure(const CsvTable& samples, size_t column, const std::vector<std::string>& allRanges) {
  const std::string figure = samples.columns[column];
  Blocks blocks;
  const size_t second = columnOf(samples, "second");
  for (const std::string& range : rangesFor(figure, allRanges)) {
    std::ostringstream points;
    for (const auto& row : samples.rows) {
      const auto value = number(row, column), at = number(row, second);
      if (rangeText(row, 0) == range && value && at) points << csvNumber(*at) << ' ' << *value << '\n';
    }
    blocks.add(range, "second " + figure, points.str());
  }
  const bool perRange = figureName(figure).dependsOnRange;
  return blocks.plot(figure, figureWords(figure) + " over time", overTime(figure, "time (s)"),
                     "'@DATA' index @INDEX using 1:2 with lines lc rgb '@COLOUR' lw 2 " +
                         std::string(perRange ? "title '@RANGE m'" : "notitle"));
}

// Counts of uncensored durations in bins of a width that gives about 20 bins.
std::optional<Plot> durationHistogram(const CsvTable& links) {
  const std::vector<std::string> allRanges = rangesOf(links);
  const size_t duration = columnOf(links, "duration"), censored = columnOf(links, "censored");
  double longest = 0;
  for (const auto& row : links.rows) longest = std::max(longest, number(row, duration).value_or(0));
  const double width = std::max(1.0, std::ceil(longest / 20));
  Blocks blocks;
  for (const std::string& range : allRanges) {
    std::map<long long, long long> bins;
    for (const auto& row : links.rows) {
      const auto value = number(row, duration);
      // A duration is never negative; bins then run from 0 to about 20.
      if (rangeText(row, 0) != range || !value || *value < 0 || (censored < row.size() && row[censored] == "1")) continue;
      ++bins[static_cast<long long>(std::floor(*value / width))];
    }
    std::ostringstream points;
    for (const auto& [bin, count] : bins) points << static_cast<double>(bin) * width << ' ' << count << '\n';
    blocks.add(range, "bin start, links", points.str());
  }
  std::ostringstream settings;
  settings << "set xlabel 'link duration (s)'\nset ylabel 'links'\nset boxwidth " << width
           << " absolute\nset style fill transparent solid 0.5 noborder\nset xrange [0:]\nset yrange [0:]\n";
  return blocks.plot("link_durations", "durations of the links that came up and went down", settings.str(),
                     "'@DATA' index @INDEX using ($1+" + std::to_string(width / 2) + "):2 with boxes lc rgb '@COLOUR' title '@RANGE m'");
}

Plot coverageMap(const std::string& coverage) {
  std::string matrix = coverage;
  std::replace(matrix.begin(), matrix.end(), ',', ' ');
  const std::string settings =
      "set xlabel 'cell (x)'\nset ylabel 'cell (y)'\nset size ratio -1\nset xrange [-0.5:99.5]\nset yrange [-0.5:99.5]\n"
      "set palette defined (0 'white', 1 '#c6dbef', 2 '#2171b5', 3 '#08306b')\nset cblabel 'samples in the cell'\nunset key\n";
  return figureFiles("coverage", "where the nodes were: samples per cell of the 100 x 100 grid", settings,
                     "plot 'coverage.dat' matrix with image", matrix);
}

// Per range, the share of inter-contact gaps at least x long, on log-log axes: the figure that
// tells a power law (a straight line) from an exponential tail.
std::optional<Plot> intercontactCcdf(const CsvTable& gaps) {
  const size_t gap = columnOf(gaps, "gap");
  Blocks blocks;
  for (const std::string& range : rangesOf(gaps)) {
    std::vector<double> values;
    for (const auto& row : gaps.rows) {
      const auto value = number(row, gap);
      if (rangeText(row, 0) == range && value && *value > 0) values.push_back(*value);
    }
    std::ostringstream points;
    for (const auto& [value, share] : shareAtLeast(std::move(values))) points << csvNumber(value) << ' ' << csvNumber(share) << '\n';
    blocks.add(range, "gap, share at least that long", points.str());
  }
  return blocks.plot("intercontact_ccdf", "inter-contact times: share at least x long",
                     "set xlabel 'inter-contact time (s)'\nset ylabel 'share at least x'\nset logscale xy\nset format xy '%g'\n",
                     "'@DATA' index @INDEX using 1:2 with steps lc rgb '@COLOUR' lw 2 title '@RANGE m'");
}

}  // namespace

std::vector<Plot> summaryPlots(const CsvTable& summary) {
  std::vector<std::string> figures, ranges;
  for (const auto& row : summary.rows) {
    const std::optional<std::string> range = row.size() < 4 ? std::nullopt : rangeText(row, 1);
    if (!range || row[0] != "dynamic" || !isFigure(row[3])) continue;
    addOnce(figures, row[3]);
    addOnce(ranges, *range);
  }
  std::vector<Plot> plots;
  for (const std::string& figure : figures) {
    if (std::optional<Plot> plot = summaryFigure(summary, figure, ranges)) plots.push_back(std::move(*plot));
  }
  return plots;
}

// Per range, the share of (source, target) pairs a start's messages reached, against the start.
std::optional<Plot> reachedByStart(const CsvTable& journeys) {
  const size_t start = columnOf(journeys, "start"), share = columnOf(journeys, "reached_share");
  Blocks blocks;
  for (const std::string& range : rangesOf(journeys)) {
    std::ostringstream points;
    for (const auto& row : journeys.rows) {
      const auto at = number(row, start), value = number(row, share);
      if (rangeText(row, 0) == range && at && value) points << csvNumber(*at) << ' ' << *value << '\n';
    }
    blocks.add(range, "start, share reached", points.str());
  }
  return blocks.plot("reached_share", "share of pairs a message reached, by its start", overTime("reached_share", "start (s)"),
                     "'@DATA' index @INDEX using 1:2 with linespoints lc rgb '@COLOUR' lw 2 title '@RANGE m'");
}

// Per range, the share of the pairs reached whose delay was at least x (every start pooled).
std::optional<Plot> journeyDelays(const CsvTable& delays) {
  const size_t delay = columnOf(delays, "delay"), reached = columnOf(delays, "reached");
  Blocks blocks;
  for (const std::string& range : rangesOf(delays)) {
    std::map<double, double> counts;
    double total = 0;
    for (const auto& row : delays.rows) {
      const auto at = number(row, delay), count = number(row, reached);
      if (rangeText(row, 0) != range || !at || !count) continue;
      counts[*at] += *count;
      total += *count;
    }
    std::ostringstream points;
    double atLeast = total;
    for (const auto& [at, count] : counts) {
      points << csvNumber(at) << ' ' << atLeast / total << '\n';
      atLeast -= count;
    }
    blocks.add(range, "delay, share of the pairs reached at least that late", points.str());
  }
  return blocks.plot("journey_delays", "journey delays: share of the pairs reached at least x late",
                     "set xlabel 'journey delay (s)'\nset ylabel 'share at least x'\nset yrange [0:1]\n",
                     "'@DATA' index @INDEX using 1:2 with steps lc rgb '@COLOUR' lw 2 title '@RANGE m'");
}

std::vector<Plot> scenarioPlots(const CsvTable& samples, const std::optional<CsvTable>& links,
                                const std::optional<std::string>& coverage, const std::optional<CsvTable>& journeys,
                                const std::optional<CsvTable>& delays, const std::optional<CsvTable>& intercontacts) {
  std::vector<Plot> plots;
  const std::vector<std::string> ranges = rangesOf(samples);
  for (size_t column = 0; column < samples.columns.size(); ++column) {
    // A scenario's node count is drawn by the summary only (where it is a mean).
    if (!isFigure(samples.columns[column]) || samples.columns[column] == "nodes") continue;
    if (std::optional<Plot> plot = sampleFigure(samples, column, ranges)) plots.push_back(std::move(*plot));
  }
  if (std::optional<Plot> histogram = links ? durationHistogram(*links) : std::nullopt) plots.push_back(std::move(*histogram));
  if (coverage && !coverage->empty()) plots.push_back(coverageMap(*coverage));
  if (std::optional<Plot> plot = journeys ? reachedByStart(*journeys) : std::nullopt) plots.push_back(std::move(*plot));
  if (std::optional<Plot> plot = delays ? journeyDelays(*delays) : std::nullopt) plots.push_back(std::move(*plot));
  if (std::optional<Plot> plot = intercontacts ? intercontactCcdf(*intercontacts) : std::nullopt) plots.push_back(std::move(*plot));
  return plots;
}
