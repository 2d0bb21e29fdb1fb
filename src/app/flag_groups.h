// The groups of flags the run subcommands share, each a value of its own with the function that
// adds it to a parser and what it gives the settings: where a run's results and log go, the
// scenarios, the ranges, the readers' and the analysis' options, the radio, journeys and contacts.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

#include "core/radio_settings.h"
#include "core/ranges.h"
#include "core/run_context.h"
#include "dynamic/contacts.h"
#include "dynamic/journeys.h"
#include "scenario/reading_options.h"
#include "scenario/scenario_kind.h"
#include "topology/figures.h"

// The words a flag takes, stated once for its check and its completion.
const std::vector<std::string>& choicesOf(const std::string& flag);

// What every run says, where its results and its run log go, and how many scenarios it runs at once.
struct RunFlags {
  bool quiet = false;
  std::string output;  // --output: where every result goes
  std::string log;     // --log: the run log
  unsigned jobs = RunContext::allCores();
};
void addJobsFlag(CLI::App& command, RunFlags& flags);
void addRunFlags(CLI::App& command, RunFlags& flags);

// The scenarios given, and what a folder of them is scanned for.
struct ScenarioFlags {
  std::vector<std::string> paths;
  std::string only;
  std::string kind = kindWords(false).front();

  // The extension a folder is scanned for: that of the --kind word.
  std::string folderExtension() const;
};
// The scenarios (what: their help), --jobs, --only and --kind.
void addScenarioFlags(CLI::App& command, ScenarioFlags& flags, RunFlags& run, const char* what);

// --range as given, and the ranges once read.
struct RangeFlags {
  std::vector<double> metres{250};
  Ranges ranges;

  // Whether --range was given on command, and no range twice; why not.
  std::optional<std::string> read(const CLI::App& command);
};
// --range with its help; with its default shown in the help when defaulted.
CLI::Option* addRangeFlag(CLI::App& command, RangeFlags& flags, const char* help, bool defaulted);

// Time-respecting paths and the link periods as contacts.
struct JourneyFlags {
  bool journeys = false;         // --journeys
  double every = 10;             // --journey-every
  std::string hops = "all";      // --journey-hops
  std::vector<std::string> contacts;  // --contacts
  double rate = 125000;          // --rate
  double owlt = 1;               // --owlt

  std::optional<JourneyRequest> request() const;
  std::vector<ContactFormat> formats() const;
  ContactSettings contactSettings() const { return {rate, owlt}; }
};
void addJourneyFlags(CLI::App& command, JourneyFlags& flags);

// The radio beyond one disk, and the readers' and the analysis' options around it.
struct MeasureFlags {
  int sources = 0;          // --sources: 0 for every node
  long long seed = 1;       // --seed
  bool geo = false;         // --geo
  bool noGeo = false;       // --no-geo
  int utmZone = 0;          // --utm-zone: 0 for the zone of the positions' centre
  std::string timeOrigin = "0";  // --time-origin
  std::string between = "linear";  // --between
  double maxGap = 0;               // --max-gap: 0 for none
  double scale = 1;                // --scale
  std::string timeUnit = "s";      // --time-unit
  std::string rangeByType;        // --range-by-type TYPE=METRES,...
  double equipped = 1;            // --equipped
  std::string stations;           // --stations
  bool threeD = false;            // --3d
  double shadowing = 0;           // --shadowing
  double pathLossExponent = 3;    // --path-loss-exponent
  RadioSettings radio;            // from the radio flags once read

  SourceSampling sampling() const { return {sources, static_cast<std::uint64_t>(seed)}; }
  ReadingOptions reading() const;
};
// --sources, --seed, --geo, --no-geo, --utm-zone, the radio flags and --time-origin.
void addMeasureFlags(CLI::App& command, MeasureFlags& flags);

// What the checks of the measure and journey flags know of the run.
struct MeasureCheck {
  bool designTiming = false;  // convert --timing design
  bool analysed = true;       // the run analyses (convert only with --analyse)
  std::optional<double> interval;  // the seconds between samples, when the run sets them
};
// The radio, journey and contact flags checked and read into measure.radio, the stations' file
// too; why they cannot be, naming the flag.
std::optional<std::string> readMeasureFlags(RunContext& context, const CLI::App& command, MeasureFlags& measure,
                                            const JourneyFlags& journeys, const MeasureCheck& run);
