// The static statistics files of one placement, written into its output folder, one set of
// values per file and no line end:
//
//   average_neighbours.txt   1.33333
//   most_neighbours.txt      1  (2)          each node and a blank, then " (maximum)"
//   average_path_length.txt  1.33333 133.333 hops, metres
//   diameter.txt             2 200           hops, metres
//   components.txt           1
//   node_centrality.txt      1               each node and a blank
//
// and, when asked for, the DOT snapshot "graphViz_static.dot".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/radio_settings.h"
#include "core/run_context.h"
#include "topology/figures.h"
#include "topology/links.h"

// The files that summaries and workbooks read, in the order they read them, with the values each
// holds and what each reader says when it cannot open one.
struct SummarisedStaticFile {
  const char* name;
  int values;
  const char* summaryFailure;
  const char* workbookFailure;
  const char* workbookTitle;
};
enum SummarisedStatic { kStaticComponents, kStaticNeighbours, kStaticPathLength, kStaticDiameter };
inline constexpr std::array<SummarisedStaticFile, 4> kSummarisedStaticFiles = {{
    {filenames::kComponents, 1, "Unable to open components file:\n", "Unable to open components file:\n",
     "Number of Connected Components"},
    {filenames::kAverageNeighbours, 1, "Unable to open average neighbours file:\n",
     "Unable to open average neighbours file:\n", "Average Number of Neighbours"},
    {filenames::kAveragePathLength, 2, "Unable to open path lengths file:\n",
     "Unable to open average path lengths file:\n", "Average Path Length (Hops)"},
    {filenames::kDiameter, 2, "Unable to open diameter file:\n", "Unable to open diameters file:\n",
     "Network Diameter (Hops)"},
}};

// Readers of these files refuse a file of the same name that a dynamic analysis wrote (one line
// per sample): any line end marks it.
inline constexpr const char* kNotStaticMessage = "Not a static statistics file:\n";

// The values of a static statistics file's text: count numbers (1 or 2), the second 0 when only
// one is read.
struct StaticValues {
  enum Problem { None, DynamicLayout, NotANumber } problem = None;
  std::array<double, 2> values{};
};
StaticValues staticValues(const std::string& text, int count);

// Writes the files into the scenario's output folder, all of them or none: they replace the
// earlier files only once every one is written. Each file that cannot be created or written is
// logged with its message and its path. False when any file failed.
// One row of the tidy table "static.csv": a range (empty for CORE's wlan links) and its figures.
struct StaticRow {
  std::string range;
  TopologyFigures figures;
  size_t links = 0;
};

// What a static analysis measured, to be written: the first range's row (whose figures the
// text statistics files hold) and each further range's, the placement and its links at the first range
// (for the DOT snapshot), and what the table's columns state.
struct StaticResult {
  const StaticRow& first;
  const std::vector<StaticRow>& further;
  const std::vector<Position>& positions;
  const std::vector<Link>& links;
  bool dotWanted = false;
  bool intervalColumns = false;          // path figures estimated from sampled sources
  const RadioSettings* radio = nullptr;  // a radio beyond the disk, else the disk's columns
};

// Beside them goes "static.csv", a row for the figures and each further range's row.
bool writeStaticFiles(RunContext& context, const filenames::ScenarioFiles& files, const StaticResult& result);
