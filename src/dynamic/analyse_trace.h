// The dynamic analysis of one position trace: replays it second by second and writes the
// statistics files (and at most one DOT snapshot) into the trace's output folder.
#pragma once

#include <string>

#include "core/radio_settings.h"
#include "dynamic/contacts.h"
#include "dynamic/journeys.h"
#include "core/ranges.h"
#include "core/run_style.h"
#include "core/run_context.h"
#include "topology/figures.h"

struct TraceSettings {
  std::string tracePath;
  double runTimeLimit = 0;      // seconds to analyse (integer part); 0 means the whole trace
  bool afterConversion = false;  // the snapshot then shows the last sample at a multiple of
                                 // the refresh interval
  bool snapshotWanted = false;   // otherwise the snapshot shows second snapshotTime - 1, when
  int snapshotTime = 0;          // a sample falls on it
  std::string outputRoot;  // a flag run's --output: the statistics go to a folder of the trace
                           // folder's name there; empty: beside the trace
  RunStyle style;  // a flag run's: stale files go, single nodes are analysed, a snapshot time
                   // without a sample takes the nearest one
  Ranges ranges;  // the run's: its first, when given, stands in place of the trace's own; the
                  // further ones add rows to the tidy tables
  SourceSampling sampling;      // --sources, --seed: path figures estimated from sampled sources
  RadioSettings radio;  // beyond the disk: ranges by type, equipped share, stations, heights, shadowing
  std::optional<JourneyRequest> journeys;  // --journeys: time-respecting paths from every start
  std::vector<ContactFormat> contacts;     // --contacts: contact events, plans and edges beside the tables
  ContactSettings contactSettings;         // --rate, --owlt
  bool keepsTableRanges = false;  // a flag run without --range: the ranges of the tables an earlier
                                  // run left are measured again, so no range's rows are dropped
};

// Every message goes to the run log. Failed when the trace was refused or a file could not be
// created; nothing but "run_time.txt" is written then.
Outcome analyseTrace(RunContext& context, const TraceSettings& settings);
