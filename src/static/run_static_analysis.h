// Operation "3" for one listed scenario: the topology of its initial node placement, written as
// static statistics files into its output folder.
#pragma once

#include "topology/figures.h"

#include "core/radio_settings.h"
#include "core/ranges.h"
#include "core/run_style.h"
#include "core/run_context.h"
#include "scenario/reading_options.h"
#include "scenario/scenario_list.h"

struct StaticSettings {
  Ranges ranges;  // ns-2, OPNET and CORE XML nodes are linked within each, in whole metres;
                  // CORE setup nodes by wlan
  bool dotWanted = false;
  RunStyle style;  // a flag run's removes an earlier run's static snapshot (when none is wanted
                   // now) and *.tmp
  SourceSampling sampling;    // --sources, --seed: path figures estimated from sampled sources
  ReadingOptions reading;     // --geo, --no-geo, --utm-zone
  RadioSettings radio;        // beyond the disk: ranges by type, equipped share, stations, heights, shadowing
};

// Creates the output folder, reads, links, measures and writes the scenario; counts it as
// analysed or failed. Failed when it could not be read or written.
Outcome analysePlacement(RunContext& context, const Scenario& scenario, const StaticSettings& settings);
