// Every choice and refusal of a trace's analysis, made once from the run's settings and the trace
// opened, before a file is made: the radio against the trace (heights, types, stations), the
// journey step and its memory, the ranges (the run's, or those an earlier run's tables hold), the
// snapshot, the optional files and the sources. The analysis then only says and writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/radio_settings.h"
#include "core/ranges.h"
#include "core/run_style.h"
#include "dynamic/contacts.h"
#include "dynamic/journeys.h"
#include "dynamic/sample_links.h"
#include "dynamic/sample_pipeline.h"
#include "dynamic/statistics_files.h"
#include "platform/filesystem.h"
#include "topology/figures.h"
#include "trace/open_trace.h"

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

// How a trace is opened for the analysis of settings.
TraceOpening traceOpeningOf(const TraceSettings& settings, size_t recordBudget);

struct AnalysisPlan {
  std::string folder;  // the statistics folder (under --output, made by the analysis)
  int movingNodes = 0;  // the trace's nodes
  int nodeCount = 0;    // they and the run's stations after them
  std::vector<std::string> ids;    // the scenario's own id of each node; a node beyond them is named by its index
  std::vector<std::string> types;  // with ranges by type: each node's type; empty otherwise
  SampleRadio radio;
  std::vector<RangeRun> ranges;  // the run's first first
  bool rangesOfTables = false;   // the further ranges are those of the tables an earlier run left
  std::optional<JourneySettings> journeys;
  std::vector<int> sampled;  // the records that are samples
  std::optional<int> snapshotAt;  // the record whose snapshot is drawn (-1: none can be)
  bool snapshotMoved = false;     // --snapshot's second has no sample: the nearest one's is drawn
  std::vector<StatisticsFile> optionalFiles;

  // What the samples are computed for.
  SampleRequest sampleRequest(const SourceSampling& sampling) const;
};

// A plan, or why the run does not fit the trace. A refusal of the radio or the journey step is
// said before anything of the trace's reading; the others once it was read. A trace that is not
// whole has no plan (the analysis says why).
struct PlannedAnalysis {
  std::optional<AnalysisPlan> plan;
  std::optional<std::string> refusal;  // the run log's words
  bool refusedBeforeReading = false;
};

PlannedAnalysis planAnalysis(platform::FileSystem& files, const TraceSettings& settings, const OpenTrace& trace);

// The folder the statistics of the trace in folder go to: that folder, or under an output root
// a folder of the same name.
std::string statisticsFolderUnder(const std::string& folder, const std::string& root);
