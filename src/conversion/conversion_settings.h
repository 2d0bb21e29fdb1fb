// The settings of a conversion, read once from the command file or the flags and passed on
// unchanged.
#pragma once

#include <optional>

#include "core/radio_settings.h"
#include "core/ranges.h"
#include "core/run_style.h"
#include "core/timing.h"
#include "scenario/reading_options.h"

struct ConversionSettings {
  double refreshInterval = 1;
  Ranges ranges;                   // the first is written into the trace
  std::optional<AreaLimits> area;  // for OPNET exports, which state none
  int duration = 0;  // 0: each block runs until its node is done; else every block ends at this
                     // step (a node still moving stops there, one done waits there)
  RunStyle style;  // a flag run's: a script without a node, or cut short, fails with a message
                   // naming it; a command file reads on quietly
  Timing timing = Timing::Design;  // a flag run's --timing; a command file keeps design timing
  ReadingOptions reading;          // --geo, --no-geo, --utm-zone
  RadioSettings radio;             // --3d writes heights; --range-by-type writes the nodes' types
};
