// Error-bar lines per figure, and CCDFs.
#include "plot/study_plots.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "core/conversions.h"
#include "plot/figure_names.h"

namespace {

// The k-th line's colour, and past the sixth a dash pattern too.
std::string style(size_t k) {
  return "lc rgb '" + colour(k) + "' lw 2" + (k >= 6 ? " dt " + std::to_string(k / 6 + 1) : "");
}

// Text a script may hold: letters, digits, blanks and ".,-_"; anything else becomes "?" (a
// factor's name or value is the user's text, never a command).
std::string safe(const std::string& text) {
  std::string out;
  for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) || std::string(" .,-_").find(c) != std::string::npos ? c : '?';
  return out;
}

bool numeric(const CsvTable& study, size_t column) {
  for (const auto& row : study.rows) {
    if (!wholeNumber(row.at(column))) return false;
  }
  return !study.rows.empty();
}

bool lessAsNumbers(const std::string& a, const std::string& b) {
  const auto x = wholeNumber(a), y = wholeNumber(b);
  if (x && y) return *x < *y;
  return a < b;
}

// How far each line's points stand from their factor value, so that the bars of lines at one value
// do not hide each other: within a fifth of the closest two values, centred.
std::vector<double> dodges(const CsvTable& study, size_t x, size_t lines) {
  std::set<double> values;
  for (const auto& row : study.rows) {
    if (const auto value = wholeNumber(row[x])) values.insert(*value);
  }
  double closest = INFINITY;
  for (auto it = values.begin(); it != values.end() && std::next(it) != values.end(); ++it) closest = std::min(closest, *std::next(it) - *it);
  if (!std::isfinite(closest)) closest = values.empty() || *values.begin() == 0 ? 1 : std::fabs(*values.begin());
  std::vector<double> offsets;
  const double step = lines > 1 ? 0.2 * closest / static_cast<double>(lines - 1) : 0;
  for (size_t k = 0; k < lines; ++k) offsets.push_back((static_cast<double>(k) - static_cast<double>(lines - 1) / 2) * step);
  return offsets;
}

// One figure of one source: a line per range and value of the other factors.
std::optional<Plot> figurePlot(const CsvTable& study, size_t factorCount, size_t x, const std::string& source,
                               const std::string& column, const std::string& firstRange) {
  const FigureName figure = figureName(column);
  std::map<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>> byLine;  // label -> (x, row)
  std::vector<std::string> labels;
  for (const auto& row : study.rows) {
    const std::string& range = row[factorCount];
    if (row[factorCount + 1] != source || row[factorCount + 2] != column) continue;
    if (!figure.dependsOnRange && range != firstRange) continue;
    std::string label = figure.dependsOnRange ? range + " m" : "";
    for (size_t f = 0; f < factorCount; ++f) {
      if (f == x) continue;
      label += (label.empty() ? "" : ", ") + safe(study.columns[f]) + " " + safe(row[f]);
    }
    if (label.empty()) label = "mean";
    if (!byLine.count(label)) labels.push_back(label);
    byLine[label].emplace_back(row[x], row);
  }
  std::ostringstream data, plot;
  size_t drawn = 0;
  const std::vector<double> offsets = dodges(study, x, labels.size());
  for (size_t line = 0; line < labels.size(); ++line) {
    const std::string& label = labels[line];
    auto& points = byLine[label];
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return lessAsNumbers(a.first, b.first); });
    std::ostringstream block;
    for (const auto& [at, row] : points) {
      const auto mean = wholeNumber(row[factorCount + 3]);
      if (!mean) continue;
      // A bar stops at the figure's bounds: a share never runs past 1, a count below 0.
      const double half = wholeNumber(row[factorCount + 6]).value_or(0);
      block << *wholeNumber(at) << ' ' << *mean << ' ' << figure.clip(*mean - half) << ' ' << figure.clip(*mean + half) << '\n';
    }
    if (block.str().empty()) continue;
    data << "# " << label << ": factor mean low high\n" << block.str() << "\n\n";
    plot << (drawn == 0 ? "plot " : ", \\\n     ") << "'" << source << "_" << column << ".dat' index " << drawn << " using ($1"
         << (offsets[line] < 0 ? "" : "+") << offsets[line] << "):2:3:4 with yerrorlines " << style(drawn) << " title '" << label
         << "'";
    ++drawn;
  }
  if (drawn == 0) return std::nullopt;
  const std::string stem = source + "_" + column;
  const std::string title = std::string(figure.title) + " against " + safe(study.columns[x]) + ", mean and 95% interval";
  // A margin on either side, so that the bars of the first and last values stand clear of the axes.
  const std::string range = figure.yRange();
  const std::string settings = "set offsets graph 0.05, graph 0.05, 0, 0\nset xlabel '" + safe(study.columns[x]) +
                               "'\nset ylabel '" + axisTitle(figure) + "'\n" + (range.empty() ? "" : "set yrange " + range + "\n");
  return figureFiles(stem, title, settings, plot.str(), data.str());
}

// P(X >= x) of each group's pooled values, each counted its weight's times.
std::string weightedShares(const PooledValues& group) {
  std::map<double, double> counts;
  double total = 0;
  for (size_t k = 0; k < group.values.size(); ++k) {
    if (!std::isfinite(group.values[k])) continue;
    counts[group.values[k]] += group.weights[k];
    total += group.weights[k];
  }
  std::ostringstream data;
  double atLeast = total;
  for (const auto& [value, count] : counts) {
    data << value << ' ' << atLeast / total << '\n';
    atLeast -= count;
  }
  return total > 0 ? data.str() : "";
}

// The journey delays of each group, pooled over its replicates and starts, on linear axes (a
// delay may be 0).
std::optional<Plot> weightedCcdfPlot(const std::string& stem, const std::string& what, const std::vector<PooledValues>& groups) {
  std::ostringstream data, plot;
  size_t drawn = 0;
  for (const PooledValues& group : groups) {
    const std::string shares = weightedShares(group);
    if (shares.empty()) continue;
    const std::string label = (group.group.empty() ? "" : safe(group.group) + ", ") + safe(group.range) + " m";
    data << "# " << label << ": value share at least it\n" << shares << "\n\n";
    // Points on the steps too: a group whose every delay is one value is one point.
    plot << (drawn == 0 ? "plot " : ", \\\n     ") << "'" << stem << ".dat' index " << drawn << " using 1:2 with steps "
         << style(drawn) << " title '" << label << "', \\\n     '" << stem << ".dat' index " << drawn
         << " using 1:2 with points pt 7 lc rgb '" << colour(drawn) << "' notitle";
    ++drawn;
  }
  if (drawn == 0) return std::nullopt;
  const std::string settings =
      "set xlabel '" + axisTitle(figureName(stem)) + "'\nset ylabel 'share at least x'\nset xrange [0:*]\nset yrange [0:1.05]\n";
  return figureFiles(stem, what + ": share at least x, per group (replicates and starts pooled)", settings, plot.str(), data.str());
}

// P(X >= x) of each group's pooled values, on log-log axes.
std::optional<Plot> ccdfPlot(const std::string& stem, const std::string& what, const std::vector<PooledValues>& groups,
                             bool censoring) {
  std::ostringstream data, plot;
  size_t drawn = 0;
  for (const PooledValues& group : groups) {
    std::vector<double> values;
    for (double value : group.values) {
      if (value > 0 && std::isfinite(value)) values.push_back(value);  // a log axis holds no 0
    }
    if (values.empty()) continue;
    // Link periods may be censored; gaps between contacts never are.
    const std::string label = (group.group.empty() ? "" : safe(group.group) + ", ") + safe(group.range) + " m" +
                              (censoring ? " (" + std::to_string(group.censored) + " censored)" : "");
    data << "# " << label << ": value share at least it\n";
    for (const auto& [value, share] : shareAtLeast(std::move(values))) data << value << ' ' << share << '\n';
    data << "\n\n";
    plot << (drawn == 0 ? "plot " : ", \\\n     ") << "'" << stem << ".dat' index " << drawn << " using 1:2 with steps "
         << style(drawn) << " title '" << label << "'";
    ++drawn;
  }
  if (drawn == 0) return std::nullopt;
  const FigureName figure = figureName(stem);
  const std::string settings = "set logscale xy\nset xlabel '" + axisTitle(figure) + "'\nset ylabel 'share at least x'\n";
  const std::string title = what + ": share at least x long, per group (replicates pooled)";
  return figureFiles(stem, title, settings, plot.str(), data.str());
}

}  // namespace

std::vector<Plot> studyPlots(const CsvTable& study, size_t factorCount, const std::vector<PooledValues>& linkDurations,
                             const std::vector<PooledValues>& intercontacts, const std::vector<PooledValues>& journeyDelays) {
  std::vector<Plot> plots;
  size_t x = factorCount;
  for (size_t f = 0; f < factorCount && x == factorCount; ++f) {
    if (numeric(study, f)) x = f;
  }
  if (x < factorCount) {
    std::vector<std::pair<std::string, std::string>> figures;  // source, column
    std::string firstRange;
    for (const auto& row : study.rows) {
      if (firstRange.empty() || lessAsNumbers(row[factorCount], firstRange)) firstRange = row[factorCount];
      const std::pair<std::string, std::string> figure{row[factorCount + 1], row[factorCount + 2]};
      const FigureName name = figureName(figure.second);
      // A factor is not drawn against itself, nor a run's setting as a figure.
      const bool isFactor = std::find(study.columns.begin(), study.columns.begin() + static_cast<long>(factorCount), figure.second) !=
                            study.columns.begin() + static_cast<long>(factorCount);
      const bool known = name.title[0] != '\0' && !name.isSetting && !isFactor && (figure.first == "sample" || figure.first == "scenario");
      if (known && std::find(figures.begin(), figures.end(), figure) == figures.end()) figures.push_back(figure);
    }
    for (const auto& [source, column] : figures) {
      if (std::optional<Plot> plot = figurePlot(study, factorCount, x, source, column, firstRange)) plots.push_back(std::move(*plot));
    }
  }
  if (std::optional<Plot> plot = ccdfPlot("link_durations", "link durations", linkDurations, true)) plots.push_back(std::move(*plot));
  if (std::optional<Plot> plot = ccdfPlot("intercontact_times", "inter-contact times", intercontacts, false)) {
    plots.push_back(std::move(*plot));
  }
  if (std::optional<Plot> plot = weightedCcdfPlot("journey_delays", "journey delays", journeyDelays)) plots.push_back(std::move(*plot));
  return plots;
}
