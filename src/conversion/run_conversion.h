// Operation "1": converts one scenario file or every scenario file of a folder into position
// traces, and analyses each new trace when asked.
#pragma once

#include <string>

#include "core/run_context.h"

struct ConversionSettings {
  bool analyse = false;
  int areaLimitX = 0;
  double transmissionRange = 0;
  int areaLimitY = 0;
  double refreshInterval = 0;
  std::string mode;  // "single" or "multiple"; anything else does nothing
  double runTimeLimit = 0;
};

// The extension and the scenario path (file or folder) come in context. A value of -1 for a
// parameter that is needed ends the operation silently. Failed when any scenario failed.
Outcome runConversion(RunContext& context, const ConversionSettings& settings);
