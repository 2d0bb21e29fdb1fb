// Extension words and scenario kinds.
#include "core/scenario_kind.h"

std::string scenarioKindOf(const std::string& extension) {
  if (extension == ".txt") return "NS2";
  if (extension == ".xml") return "OPNET";
  if (extension == ".imn") return "CORE";
  return "";
}
