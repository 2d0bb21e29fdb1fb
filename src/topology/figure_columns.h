// The topology columns the tidy tables (samples.csv, static.csv) share, one placement per row.
#pragma once

#include <cstddef>
#include <ostream>

#include "topology/figures.h"

inline constexpr const char* kFigureColumns =
    "nodes,links,avg_neighbours,max_neighbours,components,avg_path_hops,avg_path_metres,"
    "avg_path_hops_connected,avg_path_metres_connected,diameter_hops,diameter_metres";

// The values of kFigureColumns, comma-separated; the connected means are empty without a
// connected pair, the diameters without a link, the path means of a single node; the metre columns
// without metres (nodes without places, linked by recorded contacts).
void writeFigureColumns(std::ostream& out, long long nodes, std::size_t links, const TopologyFigures& figures, bool metres = true);

// A run that samples sources adds the half-widths of the path estimates' 95% intervals, and
// whether the diameters are exact (1) or the longest paths seen, lower bounds (0).
inline constexpr const char* kIntervalColumns =
    "avg_path_hops_ci95,avg_path_metres_ci95,avg_path_hops_connected_ci95,avg_path_metres_connected_ci95,"
    "diameters_exact";
// Their values, comma-separated (the half-widths empty for exact figures: a sample with every node
// a source).
void writeIntervalColumns(std::ostream& out, const TopologyFigures& figures, bool metres = true);
