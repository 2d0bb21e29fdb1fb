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

#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/run_context.h"
#include "topology/figures.h"
#include "topology/links.h"

// Readers of these files refuse a file of the same name that a dynamic analysis wrote (one line
// per sample): any line end marks it.
inline constexpr const char* kNotStaticMessage = "Not a static statistics file:\n";
inline bool isStaticLayout(const std::string& text) { return text.find('\n') == std::string::npos; }

// Writes the files into the scenario's output folder, all of them or none: they replace the
// earlier files only once every one is written. Each file that cannot be created or written is
// logged with its message and its path. False when any file failed.
bool writeStaticFiles(RunContext& context, const filenames::ScenarioFiles& files, bool dotWanted,
                      const TopologyFigures& figures, const std::vector<Position>& positions,
                      const std::vector<Link>& links);
