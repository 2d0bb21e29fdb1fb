// The figures, their titles, units and bounds.
#include "plot/figure_names.h"

#include <array>
#include <string>

namespace {

// Stands for "no bound", and -kAny for none below. Infinity lets clip work without a special case:
// fmin with an infinite highest returns the other value, so 250 links stay 250, while a clustering
// value of 1.2 is cut to 1.
constexpr double kAny = INFINITY;

// Counts and lengths cannot be negative; shares lie in [0, 1], percentages in [0, 100], the
// dependences (cosines scaled by a speed ratio) in [-1, 1].
constexpr std::array<FigureName, 45> kFigures{{
    {"nodes", "nodes present", "", 0, kAny, false, false},
    {"links", "links", "", 0, kAny, true, false},
    {"avg_neighbours", "average neighbours", "", 0, kAny, true, false},
    {"max_neighbours", "most neighbours", "", 0, kAny, true, false},
    {"components", "components", "", 0, kAny, true, false},
    {"avg_path_hops", "average path, all pairs", "hops", 0, kAny, true, false},
    {"avg_path_metres", "average path length, all pairs", "m", 0, kAny, true, false},
    {"avg_path_hops_connected", "average path, connected pairs", "hops", 0, kAny, true, false},
    {"avg_path_metres_connected", "average path length, connected pairs", "m", 0, kAny, true, false},
    {"diameter_hops", "diameter", "hops", 0, kAny, true, false},
    {"diameter_metres", "diameter length", "m", 0, kAny, true, false},
    {"links_added", "links added per sample", "", 0, kAny, true, false},
    {"links_broken", "links broken per sample", "", 0, kAny, true, false},
    {"coverage_percent", "area covered", "%", 0, 100, false, false},
    {"avg_clustering", "average clustering coefficient", "", 0, 1, true, false},
    {"avg_instability", "average neighbourhood instability", "", 0, kAny, true, false},
    {"relative_speed", "average relative speed", "m/s", 0, kAny, false, false},
    {"spatial_dependence", "spatial dependence of linked pairs", "", -1, 1, true, false},
    {"links_seen", "link periods", "", 0, kAny, true, false},
    {"mean_link_duration", "mean link duration", "s", 0, kAny, true, false},
    {"median_link_duration", "median link duration", "s", 0, kAny, true, false},
    {"censored_links", "censored link periods", "", 0, kAny, true, false},
    {"link_breaks_per_node_minute", "link breaks per node", "1/min", 0, kAny, true, false},
    {"temporal_dependence", "temporal dependence", "", -1, 1, false, false},
    {"average_speed", "average speed", "m/s", 0, kAny, false, false},
    {"still_fraction", "share of time standing still", "", 0, 1, false, false},
    {"duration", "seconds analysed", "s", 0, kAny, false, true},
    {"mean_intercontact", "mean inter-contact time", "s", 0, kAny, true, false},
    {"median_intercontact", "median inter-contact time", "s", 0, kAny, true, false},
    {"framework_relative_speed", "relative speed (framework)", "m/s", 0, kAny, false, false},
    {"framework_spatial_dependence", "spatial dependence (framework)", "", -1, 1, true, false},
    {"framework_temporal_dependence", "temporal dependence (framework)", "", -1, 1, false, false},
    {"framework_link_duration", "link duration (framework)", "s", 0, kAny, true, false},
    {"path_availability", "path availability", "", 0, 1, true, false},
    {"link_durations", "link duration", "s", 0, kAny, true, false},
    {"intercontact_times", "inter-contact time", "s", 0, kAny, true, false},
    {"mean_betweenness", "mean betweenness", "", 0, kAny, true, false},
    {"mean_neighbours", "mean neighbours", "", 0, kAny, true, false},
    {"mean_clustering", "mean clustering coefficient", "", 0, 1, true, false},
    {"link_changes", "link changes", "", 0, kAny, true, false},
    {"temporal_reachability", "temporal reachability", "", 0, 1, true, false},
    {"mean_journey_delay", "mean journey delay", "s", 0, kAny, true, false},
    {"temporal_diameter", "temporal diameter", "s", 0, kAny, true, false},
    {"journey_delays", "journey delay", "s", 0, kAny, true, false},
    {"reached_share", "share of pairs reached", "", 0, 1, true, false},
}};

// Whole values lose their decimals, so 100 gives "100" and -1 gives "-1", while 0.5 would give
// "0.500000". The cast to long long needs a finite value that fits; yRange tests for infinity
// before it calls this.
std::string number(double value) {
  return value == std::floor(value) ? std::to_string(static_cast<long long>(value)) : std::to_string(value);
}

}  // namespace

// The two ends are built apart and joined by the colon. For coverage_percent, with bounds 0 and
// 100, low is "0" and high is "*<100", which gives "[0:*<100]": the foot is fixed, and the top
// follows the data up to 100.
std::string FigureName::yRange() const {
  // 0 stands at the foot of a figure that cannot be negative; other bounds only stop the
  // autoscaling ("-1<*": autoscaled, but not below -1).
  if (std::isinf(lowest) && std::isinf(highest)) return "";
  // The test for 0 comes first because 0 is a fixed end, not a limit on autoscaling. An infinite
  // lowest gets here only with a finite highest, and "*" then leaves the lower end to gnuplot.
  const std::string low = lowest == 0 ? "0" : std::isinf(lowest) ? "*" : number(lowest) + "<*";
  // An empty upper end also means autoscaled, so links, bounded by 0 alone, gives "[0:]".
  const std::string high = std::isinf(highest) ? "" : "*<" + number(highest);
  return "[" + low + ":" + high + "]";
}

// Searches the table from the top for an exact match, case included. The result is a copy, but its
// text pointers refer to string literals, so they stay valid for the whole program.
FigureName figureName(const std::string& column) {
  for (const FigureName& figure : kFigures) {
    if (column == figure.column) return figure;
  }
  // With infinite bounds on both sides clip changes no number and yRange returns "". The texts
  // must be empty strings rather than null pointers, because axisTitle builds a string from title
  // and reads unit[0].
  return {"", "", "", -kAny, kAny, true, false};
}

// The unit is added just when it is not empty: diameter_metres gives "diameter length (m)", links
// gives "links", and a column outside the table gives an empty title.
std::string axisTitle(const FigureName& figure) {
  return std::string(figure.title) + (figure.unit[0] != '\0' ? std::string(" (") + figure.unit + ")" : "");
}
