// Subcommands parsed with CLI11, turned into the operations' settings.
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/entry.h"
#include "app/flag_checks.h"
#include "app/own_commands.h"
#include "app/operations.h"
#include "app/run.h"
#include "app/run_places.h"
#include "app/subcommands.h"
#include "app/usage.h"
#include "app/sweep.h"
#include "dynamic/contact_export.h"
#include "plot/playback.h"
#include "plot/run_plot.h"
#include "study/study.h"
#include "topology/figures.h"
#include "topology/radio.h"
#include "core/file_names.h"
#include "core/conversions.h"
#include "core/lines.h"
#include "core/number_text.h"
#include "core/timing.h"
#include "core/ranges.h"
#include "core/run_log.h"
#include "core/scenario_jobs.h"
#include "scenario/movement.h"
#include "scenario/scenario_kind.h"
#include "scenario/stations_reader.h"
#include "platform/filesystem.h"

namespace {

std::string countOf(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The values of every subcommand's flags.
struct Flags {
  std::vector<std::string> paths;
  double interval = 1;
  std::vector<double> rangeMetres{250};
  Ranges ranges;  // from rangeMetres once parsed
  bool analyse = false;
  double limit = 0;
  std::vector<int> area;
  int duration = 0;
  std::string timing = "exact";
  std::string kind = kindWords(false).front();
  int snapshot = 0;
  bool dot = false;
  std::string pattern;
  double steps = 0;
  bool isStatic = false;
  unsigned jobs = RunContext::allCores();
  bool quiet = false;
  std::string output;  // --output: where every result goes
  std::string log;     // --log: the run log
  std::string only;
  int sources = 0;          // --sources: 0 for every node
  long long seed = 1;       // --seed
  bool geo = false;         // --geo
  bool noGeo = false;       // --no-geo
  int utmZone = 0;          // --utm-zone: 0 for the zone of the positions' centre
  std::string timeOrigin = "0";  // --time-origin
  std::string rangeByType;        // --range-by-type TYPE=METRES,...
  double equipped = 1;            // --equipped
  std::string stations;           // --stations
  bool threeD = false;            // --3d
  double shadowing = 0;           // --shadowing
  double pathLossExponent = 3;    // --path-loss-exponent
  RadioSettings radio;            // from the radio flags once checked
  bool journeys = false;          // --journeys
  double journeyEvery = 10;       // --journey-every
  std::string journeyHops = "all";  // --journey-hops
  std::vector<std::string> contacts;  // --contacts
  double rate = 125000;           // --rate
  double owlt = 1;                // --owlt
};

// The words a flag takes, stated once for its check and its completion.
const std::vector<std::string>& choicesOf(const std::string& flag) {
  static const std::map<std::string, std::vector<std::string>> choices{
      {"--kind", kindWords(false)}, {"--timing", {"exact", "design"}}, {"--time-origin", {"0", "first"}},
      {"--journey-hops", {"all", "1"}}, {"--contacts", contactFormatWords()}, {"--format", contactFormatWords()}};
  return choices.at(flag);
}

// The subcommand's summary line from the table of subcommands.
std::string summaryOf(const std::string& name) {
  for (const SubcommandInfo& subcommand : subcommandTable()) {
    if (name == subcommand.name) return subcommand.summary;
  }
  return "";
}

std::optional<JourneyRequest> journeysOf(const Flags& flags) {
  if (!flags.journeys) return std::nullopt;
  return JourneyRequest{flags.journeyEvery, flags.journeyHops == "1" ? JourneyHops::One : JourneyHops::Component};
}

std::vector<ContactFormat> contactsOf(const Flags& flags) {
  std::vector<ContactFormat> formats;
  for (const std::string& word : flags.contacts) {
    const ContactFormat format = *contactFormatOf(word);
    if (std::find(formats.begin(), formats.end(), format) == formats.end()) formats.push_back(format);
  }
  return formats;
}

SourceSampling samplingOf(const Flags& flags) { return {flags.sources, static_cast<std::uint64_t>(flags.seed)}; }

ReadingOptions readingOf(const Flags& flags) {
  ReadingOptions reading;
  if (flags.geo || flags.noGeo) reading.geo = flags.geo;
  if (flags.utmZone > 0) reading.utmZone = flags.utmZone;
  reading.timeFromFirst = flags.timeOrigin == "first";
  return reading;
}

AnalysisType analysisOf(const Flags& flags) { return flags.isStatic ? AnalysisType::Static : AnalysisType::Dynamic; }

// The extension a folder is scanned for: that of the --kind word.
std::string folderExtension(const Flags& flags) { return extensionOf(kindOfWord(flags.kind).value_or(ScenarioKind::Ns2)); }

// The scenarios each path given names (a folder: every scenario of the kind in it).
std::vector<ScenarioSelection> selectionsOf(RunContext& context, const Flags& flags, char separator) {
  std::vector<ScenarioSelection> selections;
  for (const std::string& path : flags.paths) {
    ScenarioSelection& scenarios = selections.emplace_back();
    scenarios.path = path;
    scenarios.folder = context.files.isDirectory(path);
    scenarios.extension = scenarios.folder ? folderExtension(flags) : scenarioExtensionOf(path);
    scenarios.separator = separator;
    scenarios.style = kFlagStyle;
    scenarios.only = flags.only;
    scenarios.outputRoot = flags.output;
  }
  return selections;
}

// Runs each selection of the paths given through run.
Outcome eachSelection(RunContext& context, const Flags& flags, char separator,
                      const std::function<Outcome(const ScenarioSelection& scenarios)>& run) {
  Outcome outcome = Outcome::Completed;
  for (const ScenarioSelection& scenarios : selectionsOf(context, flags, separator)) outcome = worstOf(outcome, run(scenarios));
  return outcome;
}

// A scenario or trace that the paths given name twice (two jobs would write the same files):
// its path as given the second time.
std::optional<std::string> givenTwice(RunContext& context, const std::string& subcommand, const Flags& flags) {
  std::vector<std::string> inputs;
  if (subcommand == "analyse") inputs = flags.paths;
  if (subcommand == "convert" || subcommand == "static") {
    for (ScenarioSelection selection : selectionsOf(context, flags, '/')) {
      selection.listing = Listing::Names;  // the run lists them again, reading what it must
      for (const Scenario& scenario : listScenarios(context.files, selection).scenarios) inputs.push_back(scenario.files.input());
    }
  }
  std::set<std::string> seen;
  for (const std::string& input : inputs) {
    if (!seen.insert(platform::normalPath(input)).second) return input;
  }
  return std::nullopt;
}

Outcome convert(RunContext& context, const Flags& flags) {
  return eachSelection(context, flags, '/', [&](const ScenarioSelection& scenarios) {
    ConversionRun run;
    run.scenarios = scenarios;
    run.settings.refreshInterval = flags.interval;
    run.settings.ranges = flags.ranges;
    if (flags.area.size() == 2) run.settings.area = AreaLimits{flags.area[0], flags.area[1]};
    run.settings.duration = flags.duration;
    run.settings.timing = timingOfWord(flags.timing).value_or(Timing::Exact);
    run.settings.style = kFlagStyle;
    run.settings.reading = readingOf(flags);
    run.settings.radio = flags.radio;
    run.analyse = flags.analyse;
    run.analysis.runTimeLimit = flags.analyse ? flags.limit : 0;
    run.analysis.style = kFlagStyle;
    run.analysis.sampling = samplingOf(flags);
    run.analysis.radio = flags.radio;
    run.analysis.journeys = journeysOf(flags);
    run.analysis.contacts = contactsOf(flags);
    run.analysis.contactSettings = {flags.rate, flags.owlt};
    return convertAndAnalyse(context, run);
  });
}

// Whether path is an input that reports positions (analysed straight away, as convert --analyse
// would), rather than a trace.
bool isReportedInput(RunContext& context, const std::string& path) {
  if (context.files.isDirectory(path)) return false;
  const std::optional<ScenarioKind> kind = kindOf(context.files, path);
  return kind && isReportedKind(*kind);
}

Outcome analyse(RunContext& context, const Flags& flags) {
  Flags inputs = flags, traces = flags;
  inputs.paths.clear();
  traces.paths.clear();
  for (const std::string& path : flags.paths) (isReportedInput(context, path) ? inputs : traces).paths.push_back(path);
  Outcome outcome = Outcome::Completed;
  if (!inputs.paths.empty()) {
    inputs.analyse = true;
    outcome = convert(context, inputs);
  }
  if (traces.paths.empty()) return outcome;
  openRunLog(context);
  std::vector<std::string> found;
  for (const std::string& path : traces.paths) {
    std::string problem;
    if (const std::optional<std::string> trace = traceToAnalyse(context, path, problem)) {
      found.push_back(*trace);
      continue;
    }
    logFailure(context, problem + "\n");
    ++context.tally.failed;
    outcome = Outcome::Failed;
  }
  traces.paths = found;
  return worstOf(outcome, runScenarioJobs(context, traces.paths, [&](RunContext& job, size_t index) {
    TraceSettings settings;
    settings.tracePath = traces.paths[index];
    settings.ranges = flags.ranges;
    settings.runTimeLimit = flags.limit;
    settings.snapshotWanted = flags.snapshot > 0;
    settings.snapshotTime = flags.snapshot;
    settings.outputRoot = flags.output;
    settings.style = kFlagStyle;
    settings.sampling = samplingOf(flags);
    settings.radio = flags.radio;
    settings.journeys = journeysOf(flags);
    settings.contacts = contactsOf(flags);
    settings.contactSettings = {flags.rate, flags.owlt};
    settings.keepsTableRanges = true;
    return analyseOneTrace(job, settings);
  }));
}

Outcome placements(RunContext& context, const Flags& flags) {
  return eachSelection(context, flags, '/', [&](const ScenarioSelection& scenarios) {
    PlacementRun run;
    run.scenarios = scenarios;
    run.settings.ranges = flags.ranges;
    run.settings.dotWanted = flags.dot;
    run.settings.style = kFlagStyle;
    run.settings.sampling = samplingOf(flags);
    run.settings.reading = readingOf(flags);
    run.settings.radio = flags.radio;
    return analysePlacements(context, run);
  });
}

Outcome summary(RunContext& context, const Flags& flags) {
  SummarySettings settings;
  settings.folder = flags.paths.front();
  settings.pattern = flags.pattern;
  settings.extension = folderExtension(flags);
  settings.requestedRunTime = flags.steps;
  settings.style = kFlagStyle;
  settings.outputRoot = flags.output;
  const Outcome outcome = summarise(context, settings, analysisOf(flags));
  ++(outcome == Outcome::Completed ? context.tally.summaries : context.tally.failed);
  return outcome;
}

Outcome workbook(RunContext& context, const Flags& flags) {
  WorkbookSettings settings;
  settings.folder = flags.paths.front();
  settings.pattern = flags.pattern;
  settings.outputRoot = flags.output;
  const Outcome outcome = buildWorkbook(context, settings, analysisOf(flags));
  ++(outcome == Outcome::Completed ? context.tally.workbooks : context.tally.failed);
  return outcome;
}

// "converted 12 scenarios, analysed 12 traces (10812 samples) in 14.2 s; 0 failed"
std::string doneLine(const RunTally& tally, const std::string& subcommand, double seconds) {
  std::string line;
  const auto add = [&](const std::string& part) { line += (line.empty() ? "" : ", ") + part; };
  if (subcommand == "convert") add("converted " + countOf(tally.converted, "scenario", "scenarios"));
  if ((subcommand == "convert" && tally.analysed > 0) || subcommand == "analyse") {
    add("analysed " + countOf(tally.analysed, "trace", "traces") + " (" + countOf(tally.samples, "sample", "samples") + ")");
  }
  if (subcommand == "static") add("analysed " + countOf(tally.placements, "placement", "placements"));
  if (subcommand == "summarise") add("wrote " + countOf(tally.summaries, "summary", "summaries"));
  if (subcommand == "workbook") add("wrote " + countOf(tally.workbooks, "workbook", "workbooks"));
  char time[64];
  std::snprintf(time, sizeof time, " in %.1f s; %d failed", seconds, tally.failed);
  return line + time;
}


void addJobsFlag(CLI::App& command, Flags& flags) {
  command.add_option("--jobs", flags.jobs, "scenarios at once (default: every core)")->transform(wholeIn("jobs", 1, 4096));
}

// The numbers of an ION or HDTN contact plan.
void addContactFlags(CLI::App& command, Flags& flags) {
  command.add_option("--rate", flags.rate, "B/s: the rate of an ION or HDTN contact plan's contacts (default 125000)")
      ->check(numberIn("a rate in bytes per second above 0 and up to 1e15", 0, false, 1e15));
  command.add_option("--owlt", flags.owlt, "S: the one-way light time of an ION or HDTN contact plan (default 1)")
      ->check(numberIn("a number of seconds above 0 and up to 1000000", 0, false, 1000000));
}

// Time-respecting paths and contact plans (convert --analyse and analyse).
void addJourneyFlags(CLI::App& command, Flags& flags) {
  command.add_flag("--journeys", flags.journeys,
                   "time-respecting paths: from every node present at each start, when each other node is reached "
                   "(journeys.csv, three scenario.csv columns)");
  command.add_option("--journey-every", flags.journeyEvery, "S: seconds between two starts, a whole number of samples (default 10)")
      ->check(numberIn("a number of seconds above 0 and up to 1000000", 0, false, 1000000));
  command.add_option("--journey-hops", flags.journeyHops,
                     "all: a message crosses a whole connected component at a sample; 1: one hop per sample")
      ->check(CLI::IsMember(choicesOf("--journey-hops")))
      ->capture_default_str();
  command.add_option("--contacts", flags.contacts,
                     "FORMAT[,FORMAT]: the link periods as one (The ONE's external events), ion (an ION contact plan), "
                     "hdtn (an HDTN contact plan, JSON) or edges (each sample's links), beside the tables with contacts_ids.csv")
      ->delimiter(',')
      ->check(CLI::IsMember(choicesOf("--contacts")));
  addContactFlags(command, flags);
}

// The radio beyond one disk.
void addRadioFlags(CLI::App& command, Flags& flags) {
  command.add_option("--range-by-type", flags.rangeByType,
                     "TYPE=METRES,...: the range of the nodes of these types (SUMO FCD's vehicle type, a CSV type column, a "
                     "station's type); a pair is linked within the smaller of its two ranges");
  command.add_option("--equipped", flags.equipped,
                     "P: the share of nodes equipped (0 < P <= 1), each drawn from --seed and its id; the others are absent")
      ->check(numberIn("a share above 0 and up to 1", 0, false, 1));
  command.add_option("--stations", flags.stations, "FILE: roadside stations present throughout, a CSV of id,x,y[,z,type,range]");
  command.add_flag("--3d", flags.threeD, "distances in space, with the input's heights (BonnMotion 3-D, FCD or CSV z, ns-2 Z_)");
  command.add_option("--shadowing", flags.shadowing,
                     "SIGMA: log-normal shadowing of SIGMA dB (0: the disk), drawn per pair and sample from --seed")
      ->check(numberIn("a deviation in dB from 0 up to 100", 0, true, 100));
  command.add_option("--path-loss-exponent", flags.pathLossExponent, "A: the path loss exponent of --shadowing (default 3)")
      ->check(numberIn("an exponent above 0 and up to 10", 0, false, 10));
}

void addScenarioFlags(CLI::App& command, Flags& flags, const char* what) {
  command.add_option("SCENARIO", flags.paths, what)->required();
  addJobsFlag(command, flags);
  command.add_option("--only", flags.only, "take only the scenario of this name from a folder (a sweep job does)");
  command.add_option("--kind", flags.kind, kindHelp())
      ->check(CLI::IsMember(choicesOf("--kind")))
      ->capture_default_str();
}

// The flags every run shares: what it says, where its results and its run log go.
void addRunFlags(CLI::App& command, Flags& flags) {
  command.add_flag("--quiet", flags.quiet, "say nothing but errors and the closing line");
  command.add_option("--output", flags.output,
                     "put every result under this folder (one folder per scenario, the same names), and read them there");
  command.add_option("--log", flags.log, "the run log (default: out.put in the working folder)");
}

void addSubcommands(CLI::App& app, Flags& flags) {
  CLI::App* convert = app.add_subcommand("convert", summaryOf("convert"));
  addScenarioFlags(*convert, flags,
                   "scenario files (.txt ns-2 or ONE, .xml OPNET, CORE 7 or SUMO FCD, .imn CORE, .csv, .movements.gz "
                   "BonnMotion) or folders of them");
  convert->add_option("--interval", flags.interval, "seconds between two samples (whole with --timing design)")
      ->check(positiveUpTo("seconds", kMaxSeconds))
      ->capture_default_str();
  convert->add_option("--range", flags.rangeMetres, "transmission range in whole metres; several (100,250,400) add rows to the tables")
      ->delimiter(',')
      ->transform(wholeIn("metres", 1, kMaxRangeMetres))
      ->capture_default_str();
  convert->add_flag("--analyse", flags.analyse, "analyse each new trace");
  convert->add_option("--limit", flags.limit, "seconds to analyse (0: the whole trace)")
      ->transform(wholeIn("seconds", 0, kMaxSeconds))
      ->capture_default_str();
  convert->add_option("--area", flags.area, "OPNET area limits X Y in metres")->expected(2)->transform(wholeIn("metres", 1, kMaxAreaMetres));
  convert->add_option("--duration", flags.duration, "the scenario's length in seconds (default: what it states, else its last arrival)")
      ->transform(wholeIn("seconds", 1, kMaxSeconds));
  convert->add_option("--timing", flags.timing,
                      "exact: samples at t = 0, interval, ... with every event at its own time; design: a command file's "
                      "one-second model and labels")
      ->check(CLI::IsMember(choicesOf("--timing")))
      ->capture_default_str();

  CLI::App* analyse = app.add_subcommand("analyse", summaryOf("analyse"));
  analyse->add_option("TRACE", flags.paths,
                      "traces, each in its \"<name> output\" folder, or inputs that report positions (.csv, The ONE, "
                      "BonnMotion, SUMO FCD), converted first")
      ->required();
  analyse->add_option("--range", flags.rangeMetres, "transmission range in whole metres in place of the trace's; several add rows")
      ->delimiter(',')
      ->transform(wholeIn("metres", 1, kMaxRangeMetres));
  analyse->add_option("--interval", flags.interval, "inputs only: seconds between two samples")
      ->check(positiveUpTo("seconds", kMaxSeconds));
  analyse->add_option("--duration", flags.duration, "inputs only: seconds to sample (default: the last report)")
      ->transform(wholeIn("seconds", 1, kMaxSeconds));
  addJobsFlag(*analyse, flags);
  analyse->add_option("--limit", flags.limit, "seconds to analyse (0: the whole trace)")
      ->transform(wholeIn("seconds", 0, kMaxSeconds))
      ->capture_default_str();
  analyse->add_option("--snapshot", flags.snapshot, "write a DOT snapshot as graphViz_SECOND.dot: of the sample at SECOND (exact timing) or of second SECOND - 1 (design)")
      ->transform(wholeIn("seconds", 1, kMaxSeconds));

  CLI::App* placement = app.add_subcommand("static", summaryOf("static"));
  addScenarioFlags(*placement, flags,
                   "scenario files (.txt ns-2 or ONE, .xml OPNET, CORE 7 or SUMO FCD, .imn CORE, .csv, .movements.gz "
                   "BonnMotion) or folders of them");
  placement->add_option("--range", flags.rangeMetres, "transmission range in whole metres (ns-2, OPNET); several add rows")
      ->delimiter(',')
      ->transform(wholeIn("metres", 1, kMaxRangeMetres))
      ->capture_default_str();
  placement->add_flag("--dot", flags.dot, "write graphViz_static.dot");

  for (CLI::App* command : {convert, analyse}) addJourneyFlags(*command, flags);
  for (CLI::App* command : {convert, analyse, placement}) {
    addRunFlags(*command, flags);
    command->add_option("--sources", flags.sources,
                        "estimate path figures, betweenness and relative speeds from K sources per sample, with 95% intervals "
                        "(default: every node, the exact figures)")
        ->transform(wholeIn("sources", 1, 1000000000));
    command->add_option("--seed", flags.seed, "the seed of the sources' choice (default 1)")
        ->transform(wholeIn("seeds", 0, 1000000000000000000LL));
    CLI::Option* geo = command->add_flag("--geo", flags.geo,
                                         "SUMO FCD: x and y are longitude and latitude (as --fcd-output.geo writes them), "
                                         "whatever the file's configuration says");
    command->add_flag("--no-geo", flags.noGeo, "SUMO FCD: x and y are metres, whatever the file's configuration says")
        ->excludes(geo);
    command->add_option("--utm-zone", flags.utmZone,
                        "the UTM zone (1 to 60) longitude and latitude are projected into (default: the zone of the "
                        "positions' centre)")
        ->transform(wholeIn("zones", 1, 60));
    addRadioFlags(*command, flags);
    command->add_option("--time-origin", flags.timeOrigin,
                        "inputs that report positions: 0 keeps their times as given; first counts from the earliest "
                        "report (for a clock's times, as GPS logs have)")
        ->check(CLI::IsMember(choicesOf("--time-origin")))
        ->capture_default_str();
  }

  for (const SubcommandInfo& row : subcommandTable()) {
    if (row.flags != FlagSet::Summary) continue;
    const std::string name = row.name;
    const bool isSummary = name == "summarise";
    CLI::App* command = app.add_subcommand(name, summaryOf(name));
    command->add_option("FOLDER", flags.paths, "the folder of scenarios")->required()->expected(1);
    command->add_option("--pattern", flags.pattern, isSummary ? "RE2 expression searched in scenario names"
                                                              : "the pattern of the summary (one word)")
        ->required();
    CLI::Option* kindOfRun = isSummary ? command->add_option("--dynamic", flags.steps, "the last step M to summarise")
                                             ->transform(wholeIn("steps", 0, kMaxSeconds))
                                       : command->add_flag("--dynamic", "the dynamic workbook");
    CLI::Option* staticRun = command->add_flag("--static", flags.isStatic, "the static statistics");
    kindOfRun->excludes(staticRun);
    // One of the two is required; CLI11 says so like any other flag error.
    command->callback([kindOfRun, staticRun] {
      if (kindOfRun->count() + staticRun->count() == 0) throw CLI::RequiredError("--dynamic or --static");
    });
    addRunFlags(*command, flags);
    if (isSummary) {
      command->add_option("--kind", flags.kind, "ns2 (.txt), opnet (.xml) or core (.scen files and CORE .xml scenarios)")
          ->check(CLI::IsMember(kindWords(true)))
          ->capture_default_str();
    }
  }
}

Outcome runParsed(RunContext& context, const std::string& subcommand, const Flags& flags) {
  if (subcommand == "convert") return convert(context, flags);
  if (subcommand == "analyse") return analyse(context, flags);
  if (subcommand == "static") return placements(context, flags);
  if (subcommand == "summarise") return summary(context, flags);
  return workbook(context, flags);
}

}  // namespace

bool isSubcommand(const std::string& word) { return subcommandOf(word) == word; }

namespace {

// Parses arguments (the subcommand first) into flags; the exit status when the run ends there (help
// or a flag error).
std::optional<int> parseArguments(CLI::App& app, Flags& flags, std::ostream& out, std::ostream& errors,
                                  const std::vector<std::string>& arguments) {
  app.require_subcommand(1, 1);
  addSubcommands(app, flags);
  std::vector<const char*> argv{"manetstat"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const std::string subcommand = arguments.empty() ? "" : arguments.front();
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    out << (isSubcommand(subcommand) ? app.get_subcommand(subcommand)->help() : app.help());
    return 0;
  } catch (const CLI::ExtrasError& error) {
    if (const std::optional<std::string> line = unknownFlagLine(*app.get_subcommand(subcommand), subcommand, arguments)) {
      errors << "manetstat " << subcommand << ": " << *line << "\n";
      return 1;
    }
    errors << "manetstat " << subcommand << ": " << error.what() << "\n" << app.get_subcommand(subcommand)->help();
    return 1;
  } catch (const CLI::ParseError& error) {
    if (const std::optional<std::string> repeated = repeatedFlagLine(error)) {
      errors << "manetstat " << subcommand << ": " << *repeated << "\n";
      return 1;
    }
    errors << "manetstat " << subcommand << ": " << error.what() << "\n"
           << (isSubcommand(subcommand) ? app.get_subcommand(subcommand)->help() : app.help());
    return 1;
  }
  return std::nullopt;
}

// The flags given to command as words to pass on, without its scenarios and --jobs.
std::vector<std::string> givenFlags(const CLI::App& command) {
  std::vector<std::string> words;
  for (const CLI::Option* option : command.get_options()) {
    if (option->count() == 0 || option->get_positional() || option->check_lname("jobs") || option->check_lname("only") ||
        option->check_lname("log")) {
      continue;  // each job keeps its own run log in its folder
    }
    words.push_back(option->get_name());
    if (option->get_expected_min() == 0) continue;  // a flag without a value
    // A job runs in its own folder: the results' folder is named from anywhere.
    for (const std::string& value : option->results()) {
      words.push_back(option->check_lname("output") ? platform::absolutePath(value) : value);
    }
  }
  return words;
}

// text with its control characters as escapes (\n, \r, \t, \xHH), to name a file on one line.
std::string visibleText(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (isControlCharacter(c)) {
      const char digits[] = "0123456789abcdef";
      shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

bool hasScenarioWithoutArea(const std::vector<SweepPart>& parts) {
  for (const SweepPart& part : parts) {
    for (const SweepJob& job : part.jobs) {
      if (job.kind && kindInfo(*job.kind).needsArea) return true;
    }
  }
  return false;
}


std::string sweepUsage(const std::string& verb) {
  return "Usage: manetstat " + verb + " convert|static SCENARIO... [the flags of that subcommand]\n" +
         (verb == "plan" ? "Prints one shell command per scenario, each running it alone in \"<name> output/job\".\n"
                         : "Writes the jobs' run logs into out.put in scenario order; names the jobs that failed.\n");
}

}  // namespace

// "plan" and "gather", followed by "convert" or "static" and that subcommand's arguments.
int runSweepSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  const std::string verb = arguments.front();
  const std::string subcommand = arguments.size() > 1 ? arguments[1] : "";
  if (subcommand == "--help" || subcommand == "-h") {
    out << sweepUsage(verb);
    return 0;
  }
  if (subcommand != "convert" && subcommand != "static") {
    errors << "manetstat " << verb << ": give convert or static and its arguments, as for a run on one machine\n";
    return 1;
  }
  CLI::App app{"The radio topology of node-movement scenarios.", "manetstat"};
  Flags flags;
  if (const std::optional<int> ended = parseArguments(app, flags, out, errors, {arguments.begin() + 1, arguments.end()})) {
    return *ended;
  }
  std::string problem;
  SweepRequest request;
  request.paths = flags.paths;
  request.folderExtension = folderExtension(flags);
  request.staticAnalysis = subcommand == "static";
  request.only = flags.only;
  request.outputRoot = flags.output.empty() ? "" : platform::absolutePath(flags.output);
  context.runLogPath = flags.log;
  const auto parts = sweepJobs(context.files, request, problem);
  if (!parts) {
    errors << "manetstat " << verb << ": " << problem << "\n";
    return 1;
  }
  if (verb == "gather") return gatherJobs(context, errors, *parts) == Outcome::Completed ? 0 : 1;
  if (const std::optional<std::string> name = unplannableName(*parts)) {
    errors << "manetstat plan: a scenario name holds a line break, another control character or a backslash (a "
              "folder separator to this tool), which a job cannot carry; rename it: "
           << visibleText(*name) << "\n";
    return 1;
  }
  if (subcommand == "convert" && flags.area.size() != 2 && hasScenarioWithoutArea(*parts)) {
    errors << "manetstat plan: OPNET exports need --area X Y (a job cannot ask for it)\n";
    return 1;
  }
  const std::vector<std::string> passed = givenFlags(*app.get_subcommand(subcommand));
  const std::string program = platform::executablePath();
  for (const SweepPart& part : *parts) {
    for (const SweepJob& job : part.jobs) out << jobCommand(program, subcommand, job, passed) << "\n";
  }
  return 0;
}

namespace {

// What the run reads and where its results go, for the checks of --output and --log.
// The suffixes of the files a scenario's reader takes beside it.
const std::vector<std::string>& companionsOf(const Scenario& scenario) {
  static const std::vector<std::string> none;
  return scenario.kind ? kindInfo(*scenario.kind).companions : none;
}

RunPlaces placesOf(RunContext& context, const std::string& subcommand, const Flags& flags) {
  RunPlaces places;
  places.output = flags.output;
  places.log = flags.log;
  if (!flags.stations.empty()) places.inputs.push_back(flags.stations);
  Flags scenarios = flags;
  scenarios.paths.clear();
  for (const std::string& path : flags.paths) {
    const bool trace = subcommand == "analyse" && !isReportedInput(context, path);
    (trace ? places.inputs : scenarios.paths).push_back(path);
    if (!trace) continue;
    const std::optional<std::string> folder = filenames::statisticsFolder(path);
    if (folder) places.resultFolders.push_back(*folder);
    if (folder && !flags.output.empty()) {
      places.resultFolders.push_back(filenames::folderPrefix(flags.output, '/') + filenames::baseName(folder->substr(0, folder->size() - 1)));
    }
  }
  if (subcommand != "convert" && subcommand != "static" && subcommand != "analyse") return places;
  for (ScenarioSelection selection : selectionsOf(context, scenarios, '/')) {
    selection.listing = Listing::Names;
    for (const Scenario& scenario : listScenarios(context.files, selection).scenarios) {
      places.inputs.push_back(scenario.files.input());
      for (const std::string& suffix : companionsOf(scenario)) places.inputs.push_back(scenario.files.companion(suffix));
      // Only an OPNET export reads the folder named like it (its trajectories).
      if (scenario.kind == ScenarioKind::Opnet) places.inputFolders.push_back(scenario.files.opnetTrajectories());
      places.resultFolders.push_back(scenario.files.outputFolder());
    }
  }
  return places;
}

// --range-by-type's TYPE=METRES pairs; why they cannot be read.
std::optional<std::string> readTypedRanges(const std::string& text, RadioSettings& radio) {
  std::stringstream pairs(text);
  for (std::string pair; std::getline(pairs, pair, ',');) {
    const size_t equals = pair.find('=');
    const std::string type = pair.substr(0, equals);
    const std::optional<double> metres = equals == std::string::npos ? std::nullopt : wholeNumber(pair.substr(equals + 1));
    if (type.empty() || !metres || !(*metres > 0 && *metres <= kMaxRangeMetres)) {
      return "--range-by-type: \"" + pair + "\" is not TYPE=METRES (a range above 0 and up to " + wholeText(kMaxRangeMetres) + ")";
    }
    for (const auto& earlier : radio.rangeByType) {
      if (earlier.first == type) return "--range-by-type: type " + type + " is given twice";
    }
    radio.rangeByType.emplace_back(type, *metres);
  }
  return std::nullopt;
}

// The radio flags checked and read, the stations' file too; why they cannot be, naming the flag.
std::optional<std::string> readRadio(RunContext& context, const std::string& subcommand, const CLI::App& command, Flags& flags) {
  const auto given = [&](const char* name) {
    const CLI::Option* option = command.get_option_no_throw(name);
    return option && option->count() > 0;
  };
  RadioSettings& radio = flags.radio;
  if (given("--range-by-type")) {
    if (auto problem = readTypedRanges(flags.rangeByType, radio)) return problem;
  }
  if (given("--equipped")) radio.equipped = flags.equipped;
  if (given("--shadowing")) radio.shadowingDb = flags.shadowing;
  if (given("--path-loss-exponent") && !radio.shadowingDb) return std::string("--path-loss-exponent applies to --shadowing: give it too");
  radio.pathLossExponent = flags.pathLossExponent;
  radio.threeD = flags.threeD;
  radio.seed = static_cast<std::uint64_t>(flags.seed);
  if (radio.threeD && subcommand == "convert" && flags.timing == "design") {
    return std::string("--3d measures in exact timing only (not with --timing design)");
  }
  if (const double reach = shadowingReach(radio); !std::isfinite(reach) || reach > 1e12) {
    return "--path-loss-exponent: " + formatRoundTrip(radio.pathLossExponent) + " with --shadowing " + formatRoundTrip(*radio.shadowingDb) +
           " dB would draw pairs at any distance (up to " + formatNumber(reach) + " ranges): give a larger exponent";
  }
  if (given("--seed") && flags.sources == 0 && !radio.equipped && !isShadowed(radio)) {
    return std::string("--seed seeds what --sources, --equipped and --shadowing draw; give one of them too");
  }
  const bool analysed = subcommand != "convert" || flags.analyse;
  for (const char* flag : {"--sources", "--equipped", "--stations", "--shadowing", "--journeys", "--contacts"}) {
    if (given(flag) && !analysed) return std::string(flag) + " applies to the analysis: give --analyse too";
  }
  if (flags.journeys && (subcommand == "convert" || given("--interval"))) {
    const double ratio = flags.journeyEvery / flags.interval;
    if (!(std::round(ratio) >= 1) || std::abs(ratio - std::round(ratio)) > 1e-9 * ratio) {
      return "--journey-every " + formatNumber(flags.journeyEvery) + " is not a whole number of samples (one every " +
             formatNumber(flags.interval) + " s)";
    }
  }
  if (!given("--journeys") && (given("--journey-every") || given("--journey-hops"))) {
    return std::string("--journey-every and --journey-hops apply to --journeys: give it too");
  }
  const bool plan = std::any_of(flags.contacts.begin(), flags.contacts.end(), [](const std::string& format) {
    return format == "ion" || format == "hdtn";
  });
  if (!plan && (given("--rate") || given("--owlt"))) return std::string("--rate and --owlt apply to --contacts ion or hdtn: give one");
  if (!given("--stations")) return std::nullopt;
  radio.stationsFile = flags.stations;
  const std::unique_ptr<std::istream> in = context.files.openForReading(flags.stations);
  if (!in) return "--stations: unable to open " + platform::toNativePath(flags.stations);
  InputProblem problem;
  std::optional<std::vector<Station>> stations = readStations(*in, problem);
  if (!stations) {
    return "--stations: " + platform::toNativePath(flags.stations) + (problem.line > 0 ? ": line " + std::to_string(problem.line) : "") +
           ": " + problem.what;
  }
  radio.stations = std::move(*stations);
  return std::nullopt;
}

int runParsedToEnd(RunContext& context, std::ostream& errors, const std::string& subcommand, CLI::App& app, Flags& flags) {
  if (const std::optional<std::string> problem = placeProblem(context.files, placesOf(context, subcommand, flags))) {
    errors << "manetstat " << subcommand << ": " << *problem << "\n";
    context.failureOnFile = true;  // --output or --log cannot be had
    return 1;
  }
  if (subcommand == "analyse" && (app.get_subcommand("analyse")->count("--interval") > 0 || flags.duration > 0)) {
    for (const std::string& path : flags.paths) {
      if (isReportedInput(context, path)) continue;
      errors << "manetstat analyse: --interval and --duration apply to inputs, not to the trace " << path << "\n";
      return 1;
    }
  }
  if (subcommand == "convert" || subcommand == "analyse" || subcommand == "static") {
    if (const std::optional<std::string> problem = readRadio(context, subcommand, *app.get_subcommand(subcommand), flags)) {
      errors << "manetstat " << subcommand << ": " << *problem << "\n";
      return 1;
    }
  }
  if (subcommand == "convert" && flags.timing == "design" && flags.interval != std::floor(flags.interval)) {
    errors << "manetstat convert: --interval: " << formatNumber(flags.interval)
           << " is not a whole number of seconds (--timing design samples whole seconds)\n";
    return 1;
  }
  context.runLogPath = flags.log;
  // Without --range a scenario's own range holds where it states one.
  const CLI::Option* range = app.get_subcommand(subcommand)->get_option_no_throw("--range");
  flags.ranges.metres = flags.rangeMetres;
  flags.ranges.given = range && range->count() > 0;
  std::set<double> ranges;
  for (const double metres : flags.rangeMetres) {
    if (ranges.insert(metres).second) continue;
    errors << "manetstat " << subcommand << ": --range: " << formatNumber(metres) << " is given twice\n";
    return 1;
  }
  if (const std::optional<std::string> twice = givenTwice(context, subcommand, flags)) {
    errors << "manetstat " << subcommand << ": " << *twice << " is given twice; each scenario or trace can be run once\n";
    return 1;
  }
  const auto started = std::chrono::steady_clock::now();
  return runToEnd(
      context, errors, [&] { return runParsed(context, subcommand, flags); },
      [&](Outcome) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        context.progress.clear();
        errors << doneLine(context.tally, subcommand, seconds) << "\n";
      });
}

}  // namespace

int runSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  const SubcommandInfo* info = subcommandInfo(arguments.empty() ? "" : arguments.front());
  return (info ? info->run : runRunSubcommand)(context, out, errors, arguments);
}

int runRunSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  const std::string subcommand = arguments.empty() ? "" : arguments.front();
  CLI::App app{"The radio topology of node-movement scenarios.", "manetstat"};
  Flags flags;
  if (const std::optional<int> ended = parseArguments(app, flags, out, errors, arguments)) return *ended;
  // A flag run never clears the screen: a progress line on a terminal and messages only, and with
  // --quiet not those either.
  std::ostream nowhere(nullptr);
  RunContext quiet(context.files, context.consoleIn, nowhere, context.programs);
  RunContext& run = flags.quiet ? quiet : context;
  run.clearsScreen = false;
  run.progress = platform::ProgressLine(errors, !flags.quiet && platform::errorsGoToTerminal());
  run.jobs = flags.jobs;
  run.threads = context.threads;
  run.recordBudget = context.recordBudget;
  const int status = runParsedToEnd(run, errors, subcommand, app, flags);
  context.failure = run.failure;  // the caller's context says why a quiet run failed too
  context.failureOnFile = run.failureOnFile;
  return status;
}

namespace {

// Every subcommand's parser, for its help and its flags' names.
struct AllParsers {
  CLI::App app{"The radio topology of node-movement scenarios.", "manetstat"};
  Flags flags;
  CLI::App plot{kPlotDescription, "manetstat plot"};
  PlotSettings plotSettings;
  CLI::App study{kStudyDescription, "manetstat study"};
  StudySettings studySettings;
  CLI::App contacts{kContactsDescription, "manetstat contacts"};
  ContactFlags contactFlags;
  CLI::App playback{kPlaybackDescription, "manetstat playback"};
  PlaybackFlags playbackFlags;

  AllParsers() {
    addSubcommands(app, flags);
    addPlotFlags(plot, plotSettings);
    addStudyFlags(study, studySettings);
    addContactsCommandFlags(contacts, contactFlags);
    addPlaybackFlags(playback, playbackFlags);
  }
  // The parser of a subcommand other than plan and gather.
  const CLI::App& of(const SubcommandInfo& subcommand) {
    if (subcommand.flags == FlagSet::Plot) return plot;
    if (subcommand.flags == FlagSet::Study) return study;
    if (subcommand.flags == FlagSet::Contacts) return contacts;
    if (subcommand.flags == FlagSet::Playback) return playback;
    return *app.get_subcommand(subcommand.name);
  }
};

// The long names of a parser's flags, "--help" first.
std::string flagWords(const CLI::App& command) {
  std::string words = "--help";
  for (const CLI::Option* option : command.get_options()) {
    const bool named = !option->get_positional() && !option->get_lnames().empty();
    if (named && option->get_lnames().front() != "help") words += " --" + option->get_lnames().front();
  }
  return words;
}

}  // namespace

void printAllHelp(std::ostream& out) {
  printUsage(out);
  AllParsers parsers;
  for (const SubcommandInfo& subcommand : subcommandTable()) {
    out << "\nSubcommand " << subcommand.name << ":\n\n";
    if (subcommand.flags == FlagSet::Sweep) {
      out << sweepUsage(subcommand.name);
    } else {
      out << parsers.of(subcommand).help();
    }
  }
}

void printBashCompletion(std::ostream& out) {
  AllParsers parsers;
  out << "# bash completion for manetstat, written by manetstat itself from its own flags\n"
         "_manetstat() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} sub=${COMP_WORDS[1]} words\n"
         "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
         "    COMPREPLY=($(compgen -W \"";
  for (const std::string& name : subcommandNames()) out << name << ' ';
  out << "help --help --version\" -- \"$cur\") $(compgen -f -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  case ${COMP_WORDS[COMP_CWORD-1]} in\n";
  for (const char* flag : {"--kind", "--timing", "--time-origin", "--journey-hops"}) {
    out << "    " << flag << ") COMPREPLY=($(compgen -W \"";
    for (const std::string& word : choicesOf(flag)) out << word << ' ';
    out << "\" -- \"$cur\")); return ;;\n";
  }
  out << "  esac\n"
         "  case $sub in\n";
  for (const SubcommandInfo& subcommand : subcommandTable()) {
    const std::string names = std::string(subcommand.name) + (subcommand.alias[0] != '\0' ? std::string("|") + subcommand.alias : "");
    out << "    " << names << ") ";
    if (subcommand.flags == FlagSet::Sweep) {
      out << "if [ \"$COMP_CWORD\" -eq 2 ]; then COMPREPLY=($(compgen -W \"convert static\" -- \"$cur\")); return; fi\n      ";
    }
    const CLI::App& flagsOf = subcommand.flags == FlagSet::Sweep ? *parsers.app.get_subcommand("convert") : parsers.of(subcommand);
    out << "words=\"" << flagWords(flagsOf) << "\" ;;\n";
  }
  out << "  esac\n"
         "  case $cur in\n"
         "    -*) COMPREPLY=($(compgen -W \"$words\" -- \"$cur\")) ;;\n"
         "    *) COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
         "  esac\n"
         "}\n"
         "complete -o filenames -F _manetstat manetstat\n";
}
