// The study's plots: each figure against the first numeric factor with 95% error bars, a line per
// range (and per value of the other factors), and the pooled complementary distributions of link
// durations and inter-contact times per group on log-log axes.
#pragma once

#include <string>
#include <vector>

#include "core/csv.h"
#include "plot/plot_scripts.h"

// The uncensored values of one group at one range, pooled over its replicates, and how many were
// censored.
struct PooledValues {
  std::string group;  // "nodes 20, speed 2"
  std::string range;
  std::vector<double> values;
  long long censored = 0;
  std::vector<double> weights{};  // how many times each value counts; empty: once each
};

// study: the study table (factorCount factor columns, then range, source, figure, mean, sd, count,
// ci95). Figures the tool does not name, and factor text a script cannot hold, are left out.
std::vector<Plot> studyPlots(const CsvTable& study, size_t factorCount, const std::vector<PooledValues>& linkDurations,
                             const std::vector<PooledValues>& intercontacts, const std::vector<PooledValues>& journeyDelays = {});
