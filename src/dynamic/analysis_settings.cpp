/*
 * Names a node by its configured id, else by its index.
 */
#include "dynamic/analysis_settings.h"

std::string nodeIdOf(const AnalysisSettings& settings, int node) {
  const size_t at = static_cast<size_t>(node);
  return at < settings.nodeIds.size() ? settings.nodeIds[at] : std::to_string(node);
}
