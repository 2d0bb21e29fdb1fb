// The figures, their titles and units.
#include "plot/figure_names.h"

#include <array>

namespace {

constexpr std::array<FigureName, 40> kFigures{{
    {"nodes", "nodes", "", true, false},
    {"links", "links", "", true, true},
    {"avg_neighbours", "average neighbours", "", true, true},
    {"max_neighbours", "most neighbours", "", true, true},
    {"components", "components", "", true, true},
    {"avg_path_hops", "average path, all pairs", "hops", true, true},
    {"avg_path_metres", "average path length, all pairs", "m", true, true},
    {"avg_path_hops_connected", "average path, connected pairs", "hops", true, true},
    {"avg_path_metres_connected", "average path length, connected pairs", "m", true, true},
    {"diameter_hops", "diameter", "hops", true, true},
    {"diameter_metres", "diameter length", "m", true, true},
    {"links_added", "links added per sample", "", true, true},
    {"links_broken", "links broken per sample", "", true, true},
    {"coverage_percent", "area covered", "%", true, false},
    {"avg_clustering", "average clustering coefficient", "", true, true},
    {"avg_instability", "average neighbourhood instability", "", true, true},
    {"relative_speed", "average relative speed", "m/s", true, false},
    {"spatial_dependence", "spatial dependence of linked pairs", "", false, true},
    {"links_seen", "link periods", "", true, true},
    {"mean_link_duration", "mean link duration", "s", true, true},
    {"median_link_duration", "median link duration", "s", true, true},
    {"censored_links", "censored link periods", "", true, true},
    {"link_breaks_per_node_minute", "link breaks per node", "1/min", true, true},
    {"temporal_dependence", "temporal dependence", "", false, false},
    {"average_speed", "average speed", "m/s", true, false},
    {"still_fraction", "share of time standing still", "", true, false},
    {"duration", "seconds analysed", "s", true, false},
    {"mean_intercontact", "mean inter-contact time", "s", true, true},
    {"median_intercontact", "median inter-contact time", "s", true, true},
    {"framework_relative_speed", "relative speed (framework)", "m/s", true, false},
    {"framework_spatial_dependence", "spatial dependence (framework)", "", false, true},
    {"framework_temporal_dependence", "temporal dependence (framework)", "", false, false},
    {"framework_link_duration", "link duration (framework)", "s", true, true},
    {"path_availability", "path availability", "", true, true},
    {"link_durations", "link duration", "s", true, true},
    {"intercontact_times", "inter-contact time", "s", true, true},
    {"mean_betweenness", "mean betweenness", "", true, true},
    {"mean_neighbours", "mean neighbours", "", true, true},
    {"mean_clustering", "mean clustering coefficient", "", true, true},
    {"link_changes", "link changes", "", true, true},
}};

}  // namespace

FigureName figureName(const std::string& column) {
  for (const FigureName& figure : kFigures) {
    if (column == figure.column) return figure;
  }
  return {"", "", "", false, true};
}

std::string axisTitle(const FigureName& figure) {
  return std::string(figure.title) + (figure.unit[0] != '\0' ? std::string(" (") + figure.unit + ")" : "");
}
