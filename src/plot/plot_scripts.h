// gnuplot scripts and their data for the tables the analyses write: a summary's per-step figures
// with their 95% bands, and one scenario's figures over time, link-duration histogram and coverage
// heat map. Each plot is a script "<stem>.gp" that draws "<stem>.png" and "<stem>.svg" from data
// files beside it, so a user can restyle it and run `gnuplot <stem>.gp` again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/csv.h"

struct PlotFile {
  std::string name;  // in the plots folder
  std::string text;
};

struct Plot {
  std::string stem;             // the script is stem + ".gp"; it draws stem + ".png" and ".svg"
  std::vector<PlotFile> files;  // the script and its data
};

// The k-th line's colour, round six.
std::string colour(size_t k);

// The points of a CCDF: each distinct value, ascending, with the share of values at least it.
std::vector<std::pair<double, double>> shareAtLeast(std::vector<double> values);

// The script "<stem>.gp" that draws plot (with settings, under title) into "<stem>.png" and
// "<stem>.svg" from "<stem>.dat" holding data.
Plot figureFiles(const std::string& stem, const std::string& title, const std::string& settings,
                 const std::string& plot, const std::string& data);

// A figure, or a range of it, without a single value is left out (gnuplot draws nothing of it).

// Every figure of the summary's dynamic rows over the steps: the mean of each range as a line
// in its 95% band (mean ± ci95; the mean alone where there is no spread).
std::vector<Plot> summaryPlots(const CsvTable& summary);

// One scenario: each figure of samples.csv over time (a line per range), the histogram of the
// durations of its uncensored links (links.csv), the coverage counts as a heat map, and with
// journeys the share reached by start (journeys.csv) and the delays' distribution (journey_delays.csv).
std::vector<Plot> scenarioPlots(const CsvTable& samples, const std::optional<CsvTable>& links,
                                const std::optional<std::string>& coverage, const std::optional<CsvTable>& journeys = std::nullopt,
                                const std::optional<CsvTable>& delays = std::nullopt,
                                const std::optional<CsvTable>& intercontacts = std::nullopt);
