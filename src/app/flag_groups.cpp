// The shared flag groups: their flags as each parser shows them, and their checks.
#include "app/flag_groups.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/flag_checks.h"
#include "core/conversions.h"
#include "core/number_text.h"
#include "platform/filesystem.h"
#include "scenario/movement.h"
#include "scenario/stations_reader.h"
#include "topology/radio.h"

// Binds the shared flags to plain structs, then turns the parsed values into the settings a run
// uses. CLI11 writes into the structs by reference, so they must outlive the parse. The order is
// to add the flags, parse, and then call RangeFlags::read and readMeasureFlags, which ask the
// parser whether a flag was given, as a default value cannot tell. Those two answer a line naming
// the flag when something does not fit, and an empty optional when all is well. Later conversions,
// such as JourneyFlags::formats, rely on the word checks made during the parse.
const std::vector<std::string>& choicesOf(const std::string& flag) {
  static const std::map<std::string, std::vector<std::string>> choices{
      {"--kind", kindWords(false)}, {"--timing", {"exact", "design"}}, {"--time-origin", {"0", "first"}},
      {"--journey-hops", {"all", "1"}}, {"--contacts", contactFormatWords()}, {"--format", contactFormatWords()},
      {"--between", {"linear", "hold"}}};
  // at throws std::out_of_range for a flag without an entry, so a flag must be listed above before
  // its check asks for its words.
  return choices.at(flag);
}

void addJobsFlag(CLI::App& command, RunFlags& flags) {
  // transform, not check, lets the digits wholeIn writes reach the unsigned field: "1e2" arrives
  // as "100".
  command.add_option("--jobs", flags.jobs, "scenarios at once (default: every core)")->transform(wholeIn("jobs", 1, 4096));
}

void addRunFlags(CLI::App& command, RunFlags& flags) {
  command.add_flag("--quiet", flags.quiet, "say nothing but errors and the closing line");
  command.add_option("--output", flags.output,
                     "put every result under this folder (one folder per scenario, the same names), and read them there");
  command.add_option("--log", flags.log, "the run log (default: out.put in the working folder)");
}

// A word that kindOfWord does not know falls back to the extension of ns-2.
std::string ScenarioFlags::folderExtension() const { return extensionOf(kindOfWord(kind).value_or(ScenarioKind::Ns2)); }

void addScenarioFlags(CLI::App& command, ScenarioFlags& flags, RunFlags& run, const char* what) {
  command.add_option("SCENARIO", flags.paths, what)->required();
  // --jobs goes into the run's flags. CLI11 refuses to add the same option twice, so a command
  // that calls this must not call addJobsFlag too; addRunFlags leaves --jobs out and can be
  // combined with it.
  addJobsFlag(command, run);
  command.add_option("--only", flags.only, "take only the scenario of this name from a folder (a sweep job does)");
  // capture_default_str records the field's value at this moment, so a different default must be
  // set before this call.
  command.add_option("--kind", flags.kind, kindHelp())->check(CLI::IsMember(choicesOf("--kind")))->capture_default_str();
}

CLI::Option* addRangeFlag(CLI::App& command, RangeFlags& flags, const char* help, bool defaulted) {
  // The delimiter splits "100,250" into two values, and the check runs on each. Decimals are fine
  // as typed, so nothing needs rewriting.
  CLI::Option* range = command.add_option("--range", flags.metres, help)->delimiter(',')->check(metresFrom(0.001, kMaxRangeMetres));
  return defaulted ? range->capture_default_str() : range;
}

std::optional<std::string> RangeFlags::read(const CLI::App& command) {
  // Without --range a scenario's own range holds where it states one.
  const CLI::Option* range = command.get_option_no_throw("--range");
  // metres and given are filled before the search for duplicates, so they hold even when a problem
  // is returned. Without the flag, metres is the default 250 and given is false, as it is for a
  // command that has no --range at all.
  ranges.metres = metres;
  ranges.given = range && range->count() > 0;
  std::set<double> seen;
  for (const double range : metres) {
    // Values are compared as numbers, not as text, so 300 and 300.0 count as the same range.
    if (!seen.insert(range).second) return "--range: " + formatNumber(range) + " is given twice";
  }
  return std::nullopt;
}

std::optional<JourneyRequest> JourneyFlags::request() const {
  if (!journeys) return std::nullopt;
  // Any word but "1" gives Component; the check on --journey-hops limits the words to "all" and
  // "1".
  return JourneyRequest{every, hops == "1" ? JourneyHops::One : JourneyHops::Component};
}

std::vector<ContactFormat> JourneyFlags::formats() const {
  std::vector<ContactFormat> formats;
  for (const std::string& word : contacts) {
    // The optional is read without a test because --contacts has already refused words outside its
    // list. A word put into contacts by other means must be one contactFormatOf knows.
    const ContactFormat format = *contactFormatOf(word);
    // Formats keep the order of their first mention: "one,ion,one" gives One, then Ion.
    if (std::find(formats.begin(), formats.end(), format) == formats.end()) formats.push_back(format);
  }
  return formats;
}

namespace {

// The numbers of an ION or HDTN contact plan.
void addContactFlags(CLI::App& command, JourneyFlags& flags) {
  // The defaults in these two help texts are written by hand and must follow JourneyFlags::rate
  // and JourneyFlags::owlt.
  command.add_option("--rate", flags.rate, "B/s: the rate of an ION or HDTN contact plan's contacts (default 125000)")
      ->check(numberIn("a rate in bytes per second above 0 and up to 1e15", 0, false, 1e15));
  command.add_option("--owlt", flags.owlt, "S: the one-way light time of an ION or HDTN contact plan (default 1)")
      ->check(numberIn("a number of seconds above 0 and up to 1000000", 0, false, 1000000));
}

// The radio beyond one disk.
void addRadioFlags(CLI::App& command, MeasureFlags& flags) {
  // Taken as one string and split later by readTypedRanges, so a second --range-by-type is a parse
  // error, which repeatedFlagLine words specially.
  command.add_option("--range-by-type", flags.rangeByType,
                     "TYPE=METRES,...: the range of the nodes of these types (SUMO FCD's vehicle type, a CSV type column, a "
                     "station's type); a pair is linked within the smaller of its two ranges");
  command.add_option("--equipped", flags.equipped,
                     "P: the share of nodes equipped (0 < P <= 1), each drawn from --seed and its id; the others are absent")
      ->check(numberIn("a share above 0 and up to 1", 0, false, 1));
  command.add_option("--stations", flags.stations, "FILE: roadside stations present throughout, a CSV of id,x,y[,z,type,range]");
  command.add_flag("--3d", flags.threeD, "distances in space, with the input's heights (BonnMotion 3-D, FCD or CSV z, ns-2 Z_)");
  // 0 is accepted here, unlike for the neighbouring numbers, and stands for the plain disk.
  command.add_option("--shadowing", flags.shadowing,
                     "SIGMA: log-normal shadowing of SIGMA dB (0: the disk), drawn per pair and sample from --seed")
      ->check(numberIn("a deviation in dB from 0 up to 100", 0, true, 100));
  command.add_option("--path-loss-exponent", flags.pathLossExponent, "A: the path loss exponent of --shadowing (default 3)")
      ->check(numberIn("an exponent above 0 and up to 10", 0, false, 10));
}

// --range-by-type's TYPE=METRES pairs; why they cannot be read.
std::optional<std::string> readTypedRanges(const std::string& text, RadioSettings& radio) {
  std::stringstream pairs(text);
  for (std::string pair; std::getline(pairs, pair, ',');) {
    // The first equals sign divides the pair: "bus=400" has it at 3, giving type "bus" and 400
    // metres. Without one the whole text becomes the type, metres stays empty, and the pair is
    // refused below.
    const size_t equals = pair.find('=');
    const std::string type = pair.substr(0, equals);
    const std::optional<double> metres = equals == std::string::npos ? std::nullopt : wholeNumber(pair.substr(equals + 1));
    // Written as a negated range so that a NaN is refused too. An empty pair, as between the
    // commas of "bus=400,,car=200", fails on its empty type.
    if (type.empty() || !metres || !(*metres > 0 && *metres <= kMaxRangeMetres)) {
      return "--range-by-type: \"" + pair + "\" is not TYPE=METRES (a range above 0 and up to " + wholeText(kMaxRangeMetres) + ")";
    }
    for (const auto& earlier : radio.rangeByType) {
      if (earlier.first == type) return "--range-by-type: type " + type + " is given twice";
    }
    // Pairs are added to what radio already holds, so reading the same flags a second time into
    // one RadioSettings would report their types as given twice.
    radio.rangeByType.emplace_back(type, *metres);
  }
  return std::nullopt;
}

// The radio's flags into radio; why they do not fit together.
std::optional<std::string> readRadio(const std::function<bool(const char*)>& given, const MeasureFlags& flags, bool designTiming,
                                     RadioSettings& radio) {
  if (given("--range-by-type")) {
    if (auto problem = readTypedRanges(flags.rangeByType, radio)) return problem;
  }
  // equipped and shadowingDb stay empty unless their flag was given, so later code can tell
  // "--equipped 1" from no flag.
  if (given("--equipped")) radio.equipped = flags.equipped;
  if (given("--shadowing")) radio.shadowingDb = flags.shadowing;
  // Tests whether a deviation is set, not its size, so an exponent beside "--shadowing 0" is
  // accepted.
  if (given("--path-loss-exponent") && !radio.shadowingDb) return std::string("--path-loss-exponent applies to --shadowing: give it too");
  radio.pathLossExponent = flags.pathLossExponent;
  radio.threeD = flags.threeD;
  // The cast cannot wrap a parsed seed, as --seed accepts nothing below 0.
  radio.seed = static_cast<std::uint64_t>(flags.seed);
  if (radio.threeD && designTiming) return std::string("--3d measures in exact timing only (not with --timing design)");
  // Needs the deviation and the exponent set above. isfinite is asked as well because a NaN is not
  // greater than 1e12 and would slip past the second test.
  if (const double reach = shadowingReach(radio); !std::isfinite(reach) || reach > 1e12) {
    return "--path-loss-exponent: " + formatRoundTrip(radio.pathLossExponent) + " with --shadowing " + formatRoundTrip(*radio.shadowingDb) +
           " dB would draw pairs at any distance (up to " + formatNumber(reach) + " ranges): give a larger exponent";
  }
  // A seed that nothing would draw from is refused rather than ignored. It asks isShadowed, not
  // whether --shadowing was given.
  if (given("--seed") && flags.sources == 0 && !radio.equipped && !isShadowed(radio)) {
    return std::string("--seed seeds what --sources, --equipped and --shadowing draw; give one of them too");
  }
  return std::nullopt;
}

// The journey and contact flags against each other and the run's interval.
std::optional<std::string> journeyProblem(const std::function<bool(const char*)>& given, const JourneyFlags& flags,
                                          std::optional<double> interval) {
  if (flags.journeys && interval) {
    // A run that does not set its interval skips this test. With starts every 10 s and samples
    // every 3 s the ratio is 3.33, which is 0.33 from 3 and refused.
    const double ratio = flags.every / *interval;
    // The relative tolerance absorbs rounding: 0.3 / 0.1 gives 2.9999999999999996, which is within
    // 1e-9 of 3 and passes. The first test refuses an interval so long that the ratio rounds to 0.
    if (!(std::round(ratio) >= 1) || std::abs(ratio - std::round(ratio)) > 1e-9 * ratio) {
      return "--journey-every " + formatNumber(flags.every) + " is not a whole number of samples (one every " + formatNumber(*interval) + " s)";
    }
  }
  if (!given("--journeys") && (given("--journey-every") || given("--journey-hops"))) {
    return std::string("--journey-every and --journey-hops apply to --journeys: give it too");
  }
  // With no --contacts at all any_of is false, so --rate or --owlt alone is refused as well.
  const bool plan = std::any_of(flags.contacts.begin(), flags.contacts.end(), [](const std::string& word) {
    return contactFormatRow(*contactFormatOf(word)).hasRate;
  });
  if (!plan && (given("--rate") || given("--owlt"))) {
    return "--rate and --owlt apply to --contacts " + contactFormatList(false, true) + ": give one";
  }
  return std::nullopt;
}

// The stations' file into radio; why it cannot be read.
std::optional<std::string> readStationsFile(RunContext& context, const std::string& path, RadioSettings& radio) {
  radio.stationsFile = path;
  const std::unique_ptr<std::istream> in = context.files.openForReading(path);
  if (!in) return "--stations: unable to open " + platform::toNativePath(path);
  InputProblem problem;
  std::optional<std::vector<Station>> stations = readStations(*in, problem);
  if (!stations) {
    // A line number of 0 or less means the problem belongs to no line, and the number is left out.
    return "--stations: " + platform::toNativePath(path) + (problem.line > 0 ? ": line " + std::to_string(problem.line) : "") + ": " +
           problem.what;
  }
  radio.stations = std::move(*stations);
  return std::nullopt;
}

}  // namespace

void addJourneyFlags(CLI::App& command, JourneyFlags& flags) {
  command.add_flag("--journeys", flags.journeys,
                   "time-respecting paths: from every node present at each start, when each other node is reached "
                   "(journeys.csv, three scenario.csv columns)");
  // Whether this is a whole number of samples cannot be told here, as the interval belongs to the
  // run; journeyProblem tests it after the parse.
  command.add_option("--journey-every", flags.every, "S: seconds between two starts, a whole number of samples (default 10)")
      ->check(numberIn("a number of seconds above 0 and up to 1000000", 0, false, 1000000));
  command.add_option("--journey-hops", flags.hops, "all: a message crosses a whole connected component at a sample; 1: one hop per sample")
      ->check(CLI::IsMember(choicesOf("--journey-hops")))
      ->capture_default_str();
  // The list is split at commas before the check, so each word is tested by itself.
  command.add_option("--contacts", flags.contacts,
                     "FORMAT[,FORMAT]: the link periods as " + contactFormatList(true) + ", beside the tables with contacts_ids.csv")
      ->delimiter(',')
      ->check(CLI::IsMember(choicesOf("--contacts")));
  addContactFlags(command, flags);
}

ReadingOptions MeasureFlags::reading() const {
  ReadingOptions reading;
  // Three states: --geo gives true, --no-geo gives false, and with neither the option stays empty,
  // so the reader is told nothing.
  if (geo || noGeo) reading.geo = geo;
  // 0 marks a flag not given, here and for maxGap below; the checks on both flags refuse 0, so it
  // cannot be typed.
  if (utmZone > 0) reading.utmZone = utmZone;
  reading.timeFromFirst = timeOrigin == "first";
  reading.holdsBetween = between == "hold";
  if (maxGap > 0) reading.maxGap = maxGap;
  reading.scale = scale;
  // The factor turns the input's times into seconds: 1500 in ms becomes 1.5.
  reading.timeUnit = timeUnit == "ms" ? 0.001 : 1;
  return reading;
}

void addMeasureFlags(CLI::App& command, MeasureFlags& flags) {
  // The lower bound of 1 keeps 0 free as the mark for every node, which readRadio also tests. The
  // upper bound fits the int field.
  command.add_option("--sources", flags.sources,
                     "estimate path figures, betweenness and relative speeds from K sources per sample, with 95% intervals "
                     "(default: every node, the exact figures)")
      ->transform(wholeIn("sources", 1, 1000000000));
  command.add_option("--seed", flags.seed, "the seed of the sources' choice (default 1)")->transform(wholeIn("seeds", 0, 1000000000000000000LL));
  // The option is kept so that --no-geo can exclude it; reading() would otherwise let --geo win
  // when both are given.
  CLI::Option* geo = command.add_flag("--geo", flags.geo,
                                      "SUMO FCD, tables and The ONE's files: x and y are longitude and latitude (as "
                                      "--fcd-output.geo writes them), whatever the file's configuration says");
  command.add_flag("--no-geo", flags.noGeo, "SUMO FCD: x and y are metres, whatever the file's configuration says")->excludes(geo);
  command.add_option("--utm-zone", flags.utmZone,
                     "the UTM zone (1 to 60) longitude and latitude are projected into (default: the zone of the "
                     "positions' centre)")
      ->transform(wholeIn("zones", 1, 60));
  addRadioFlags(command, flags);
  command.add_option("--time-origin", flags.timeOrigin,
                     "inputs that report positions: 0 keeps their times as given; first counts from the earliest "
                     "report (for a clock's times, as GPS logs have)")
      ->check(CLI::IsMember(choicesOf("--time-origin")))
      ->capture_default_str();
  command.add_option("--between", flags.between,
                     "inputs that report positions: between two reports a node moves straight (linear) or stays where it "
                     "was last reported (hold)")
      ->check(CLI::IsMember(choicesOf("--between")))
      ->capture_default_str();
  command.add_option("--max-gap", flags.maxGap, "S: tables and SUMO FCD: a node not reported for more than S seconds is absent between the two reports")
      ->check(numberIn("a number of seconds above 0 and up to 1e9", 0, false, 1e9));
  command.add_option("--scale", flags.scale, "M: inputs that report positions: metres per unit of their x and y (default 1)")
      ->check(numberIn("a number of metres above 0 and up to 1e6", 0, false, 1e6));
  command.add_option("--time-unit", flags.timeUnit, "s or ms: the unit of the numeric times of tables, The ONE's files and contact traces")
      ->check(CLI::IsMember(std::vector<std::string>{"s", "ms"}))
      ->capture_default_str();
}

std::optional<std::string> readMeasureFlags(RunContext& context, const CLI::App& command, MeasureFlags& measure,
                                            const JourneyFlags& journeys, const MeasureCheck& run) {
  const auto given = [&](const char* name) {
    const CLI::Option* option = command.get_option_no_throw(name);
    // A subcommand without the flag yields null, which counts as not given, so one list of checks
    // serves subcommands with different flags.
    return option && option->count() > 0;
  };
  if (std::optional<std::string> problem = readRadio(given, measure, run.designTiming, measure.radio)) return problem;
  // These flags shape the analysis, so a run that does not analyse refuses them; which runs do is
  // the caller's word in run.analysed.
  for (const char* flag : {"--sources", "--equipped", "--stations", "--shadowing", "--journeys", "--contacts"}) {
    if (given(flag) && !run.analysed) return std::string(flag) + " applies to the analysis: give --analyse too";
  }
  if (std::optional<std::string> problem = journeyProblem(given, journeys, run.interval)) return problem;
  // The stations' file is opened last, once the flags are known to fit together, so a mistake in
  // them is reported without touching the file.
  return given("--stations") ? readStationsFile(context, measure.stations, measure.radio) : std::nullopt;
}
