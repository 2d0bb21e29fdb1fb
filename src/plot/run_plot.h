// The plot subcommand: draws a summary's or a scenario's tables with gnuplot, or a DOT snapshot
// with Graphviz, into pictures beside them. Messages go to the console; no run log is written.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/run_context.h"

struct PlotSettings {
  std::string path;      // a summary folder (or its summary.csv), or a scenario's output folder
  bool snapshot = false;  // path is a DOT snapshot instead
  double range = 0;       // the snapshot's range in metres; 0: the trace's beside it
  std::string outputRoot;  // a run's --output: path lies inside it
};

// Writes "<folder>/plots/<figure>.gp", its data and the PNG and SVG gnuplot draws from them; for a
// snapshot "<name>.png" beside it, and "<name>.neato.dot", the graph Graphviz draws. Failed (said
// on errors) when there is nothing to draw or a program could not draw it.
Outcome runPlot(RunContext& context, std::ostream& out, std::ostream& errors, const PlotSettings& settings);

struct Plot;
// Writes each plot's files into plotsFolder (made when missing) and runs gnuplot on its script;
// the number drawn, or empty (said on errors, named as command) when a file or gnuplot failed.
std::optional<int> drawPlots(RunContext& context, std::ostream& errors, const std::string& command,
                             const std::string& plotsFolder, const std::vector<Plot>& plots);
