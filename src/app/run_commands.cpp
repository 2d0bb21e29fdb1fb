// The run subcommands' flags, checks, places and runs.
#include "app/run_commands.h"

#include <cmath>
#include <functional>
#include <set>

#include "app/flag_checks.h"
#include "app/operations.h"
#include "app/subcommands.h"
#include "core/lines.h"
#include "dynamic/analyse_contacts.h"
#include "platform/compressed.h"
#include "scenario/contact_trace.h"
#include "core/file_names.h"
#include "core/number_text.h"
#include "core/run_log.h"
#include "core/scenario_jobs.h"
#include "platform/filesystem.h"
#include "scenario/scenario_kind.h"

namespace {

// The subcommand's summary line from the table of subcommands.
std::string summaryOf(const std::string& name) {
  const SubcommandInfo* info = subcommandInfo(name);
  // A name the table does not hold gives an empty summary, not a null dereference.
  return info ? info->summary : "";
}

const char* const kScenarioHelp =
    "scenario files (.txt ns-2 or ONE, .xml OPNET, CORE 7 or SUMO FCD, .imn CORE, .csv, .movements.gz BonnMotion) or folders of them";

// The scenarios each path given names (a folder: every scenario of the kind in it).
std::vector<ScenarioSelection> selectionsOf(RunContext& context, const ScenarioFlags& flags, const std::string& output) {
  std::vector<ScenarioSelection> selections;
  for (const std::string& path : flags.paths) {
    // The reference is good only until the next emplace_back, which may move the vector's
    // elements; each pass takes a new one and drops it at its end.
    ScenarioSelection& scenarios = selections.emplace_back();
    scenarios.path = path;
    scenarios.folder = context.files.isDirectory(path);
    // A folder can hold files of several kinds, so the flags say which extension to take from it;
    // a file given by itself brings its own.
    scenarios.extension = scenarios.folder ? flags.folderExtension() : scenarioExtensionOf(path);
    scenarios.separator = '/';
    scenarios.style = kFlagStyle;
    scenarios.only = flags.only;
    scenarios.outputRoot = output;
  }
  return selections;
}

// Runs each selection of the paths given through run.
Outcome eachSelection(RunContext& context, const ScenarioFlags& flags, const std::string& output,
                      const std::function<Outcome(const ScenarioSelection& scenarios)>& run) {
  // A selection that fails does not stop those after it: with three paths and a failure in the
  // second, the third still runs and worstOf keeps the failure in the result.
  Outcome outcome = Outcome::Completed;
  for (const ScenarioSelection& scenarios : selectionsOf(context, flags, output)) outcome = worstOf(outcome, run(scenarios));
  return outcome;
}

// The inputs the selections name, as the run lists them (reading what it must).
std::vector<Scenario> scenariosOf(RunContext& context, const ScenarioFlags& flags, const std::string& output) {
  std::vector<Scenario> scenarios;
  // Taken by value because the listing mode is changed for this look only; the run builds its own
  // selections and lists them afresh.
  for (ScenarioSelection selection : selectionsOf(context, flags, output)) {
    selection.listing = Listing::Names;
    // The list's status is not looked at: a path that lists nothing adds nothing here, and the run
    // reports it when it comes to that selection.
    for (const Scenario& scenario : listScenarios(context.files, selection).scenarios) scenarios.push_back(scenario);
  }
  return scenarios;
}

// An input that the paths given name twice (two jobs would write the same files): why.
std::optional<std::string> givenTwice(const std::vector<std::string>& inputs) {
  std::set<std::string> seen;
  for (const std::string& input : inputs) {
    // Paths are compared in the form normalPath gives them, so spellings it brings to one form
    // count as one input; the message shows the path as it was given. insert's second is false
    // when the set already held the value.
    if (!seen.insert(platform::normalPath(input)).second) return input + " is given twice; each scenario or trace can be run once";
  }
  return std::nullopt;
}

// Compares the scenarios the paths lead to, not the paths: a folder given together with a file
// inside it names that file twice although the two arguments differ.
std::optional<std::string> scenarioTwice(RunContext& context, const ScenarioFlags& flags, const std::string& output) {
  std::vector<std::string> inputs;
  for (const Scenario& scenario : scenariosOf(context, flags, output)) inputs.push_back(scenario.files.input());
  return givenTwice(inputs);
}

// The suffixes of the files a scenario's reader takes beside it.
const std::vector<std::string>& companionsOf(const Scenario& scenario) {
  // Static because the function returns a reference: an empty list local to the call would be gone
  // before the caller's loop reads it.
  static const std::vector<std::string> none;
  return scenario.kind ? kindInfo(*scenario.kind).companions : none;
}

// measure is null for a subcommand without measure flags, such as summarise; otherwise a stations
// file given counts among the inputs the run reads.
RunPlaces placesOf(const RunFlags& run, const MeasureFlags* measure) {
  RunPlaces places;
  places.output = run.output;
  places.log = run.log;
  if (measure && !measure->stations.empty()) places.inputs.push_back(measure->stations);
  return places;
}

// The scenarios' places: what each reads, and its output folder.
void addScenarioPlaces(RunContext& context, const ScenarioFlags& flags, const std::string& output, RunPlaces& places) {
  for (const Scenario& scenario : scenariosOf(context, flags, output)) {
    places.inputs.push_back(scenario.files.input());
    for (const std::string& suffix : companionsOf(scenario)) places.inputs.push_back(scenario.files.companion(suffix));
    // Only an OPNET export reads the folder named like it (its trajectories).
    if (scenario.kind == ScenarioKind::Opnet) places.inputFolders.push_back(scenario.files.opnetTrajectories());
    places.resultFolders.push_back(scenario.files.outputFolder());
  }
}

// Whether path is an input that reports positions (analysed straight away, as convert --analyse
// would), rather than a trace.
bool isReportedInput(RunContext& context, const std::string& path) {
  // A folder is never a reported input here. In analyse it is taken as a trace's folder, and
  // traceToAnalyse looks for the one trace in it.
  if (context.files.isDirectory(path)) return false;
  const std::optional<ScenarioKind> kind = kindOf(context.files, path);
  return kind && isReportedKind(*kind);
}

// A recorded contact trace given to a subcommand that needs positions: why it is refused.
std::optional<std::string> contactTraceGiven(RunContext& context, const ScenarioFlags& flags, const std::string& subcommand);

// The flags after a run's own: its run flags, then its measures (and before those its journeys).
void addRunMeasureFlags(CLI::App& command, RunFlags& run, MeasureFlags& measure) {
  addRunFlags(command, run);
  addMeasureFlags(command, measure);
}

}  // namespace

// The options write into this object's flags, which check, places and run read later, so the
// object parsed into must be the one that is run. capture_default_str copies the value a field
// holds at this moment into the help.
void ConvertCommand::addFlags(CLI::App& command) {
  addScenarioFlags(command, flags.scenarios, flags.run, kScenarioHelp);
  command.add_option("--interval", flags.interval, "seconds between two samples (whole with --timing design)")
      ->check(positiveUpTo("seconds", kMaxSeconds))
      ->capture_default_str();
  addRangeFlag(command, flags.ranges, "transmission range in whole metres; several (100,250,400) add rows to the tables", true);
  command.add_flag("--analyse", flags.analyse, "analyse each new trace");
  command.add_option("--limit", flags.limit, "seconds to analyse (0: the whole trace)")
      ->transform(wholeIn("seconds", 0, kMaxSeconds))
      ->capture_default_str();
  // With expected(2) the vector ends up empty or with two values, which is what run tests for. One
  // number alone is a parse error.
  command.add_option("--area", flags.area, "OPNET area limits X Y in metres")->expected(2)->transform(wholeIn("metres", 1, kMaxAreaMetres));
  command.add_option("--duration", flags.duration, "the scenario's length in seconds (default: what it states, else its last arrival)")
      ->transform(wholeIn("seconds", 1, kMaxSeconds));
  command.add_option("--timing", flags.timing,
                     "exact: samples at t = 0, interval, ... with every event at its own time; design: a command file's "
                     "one-second model and labels")
      ->check(CLI::IsMember(choicesOf("--timing")))
      ->capture_default_str();
  addJourneyFlags(command, flags.journeys);
  addRunMeasureFlags(command, flags.run, flags.measure);
}

RunPlaces ConvertCommand::places(RunContext& context) const {
  RunPlaces places = placesOf(flags.run, &flags.measure);
  addScenarioPlaces(context, flags.scenarios, flags.run.output, places);
  return places;
}

// Returns the first problem found, or an empty optional when the run may start. It also prepares
// the run: readMeasureFlags and ranges.read work on the members that run takes its settings from,
// so run has to come after it.
std::optional<std::string> ConvertCommand::check(RunContext& context, const CLI::App& command) {
  if (std::optional<std::string> problem = contactTraceGiven(context, flags.scenarios, "convert")) return problem;
  const MeasureCheck run{flags.timing == "design", flags.analyse, flags.interval};
  if (std::optional<std::string> problem = readMeasureFlags(context, command, flags.measure, flags.journeys, run)) return problem;
  // --interval 0.5 --timing design stops here, since floor gives 0; 2 passes, and exact timing
  // takes 0.5 as it is.
  if (flags.timing == "design" && flags.interval != std::floor(flags.interval)) {
    return "--interval: " + formatNumber(flags.interval) + " is not a whole number of seconds (--timing design samples whole seconds)";
  }
  if (std::optional<std::string> problem = flags.ranges.read(command)) return problem;
  // Comes after the flag checks because it has to list the folders given, which they do not need.
  return scenarioTwice(context, flags.scenarios, flags.run.output);
}

// Each path given becomes a ConversionRun of its own. valueNotGiven keeps its false, so the run
// does not stop after checking its scenarios as a command file's can.
Outcome ConvertCommand::run(RunContext& context) const {
  return eachSelection(context, flags.scenarios, flags.run.output, [&](const ScenarioSelection& scenarios) {
    ConversionRun run;
    run.scenarios = scenarios;
    run.settings.refreshInterval = flags.interval;
    run.settings.ranges = flags.ranges.ranges;
    // Without --area the optional stays empty, and what follows depends on the path: convertFile
    // refuses a single OPNET export, while convertFolder asks for the limits once for the whole
    // folder.
    if (flags.area.size() == 2) run.settings.area = AreaLimits{flags.area[0], flags.area[1]};
    run.settings.duration = flags.duration;
    run.settings.timing = timingOfWord(flags.timing).value_or(Timing::Exact);
    run.settings.style = kFlagStyle;
    run.settings.reading = flags.measure.reading();
    run.settings.radio = flags.measure.radio;
    run.analyse = flags.analyse;
    run.analysis.runTimeLimit = flags.analyse ? flags.limit : 0;
    // The analysis gets its own style, sampling and radio because it is a separate step that reads
    // the written trace. Its trace path and ranges are left unset here: convertOne fills them in
    // for each scenario from the conversion.
    run.analysis.style = kFlagStyle;
    run.analysis.sampling = flags.measure.sampling();
    run.analysis.radio = flags.measure.radio;
    run.analysis.journeys = flags.journeys.request();
    run.analysis.contacts = flags.journeys.formats();
    run.analysis.contactSettings = flags.journeys.contactSettings();
    return convertAndAnalyse(context, run);
  });
}

void AnalyseCommand::addFlags(CLI::App& command) {
  command.add_option("TRACE", flags.paths,
                     "traces, each in its \"<name> output\" folder, or inputs that report positions (.csv, The ONE, "
                     "BonnMotion, SUMO FCD), converted first")
      ->required();
  addRangeFlag(command, flags.ranges, "transmission range in whole metres in place of the trace's; several add rows", false);
  // The field holds a value even when the flag is absent, so check asks the parser whether it was
  // given and keeps the answer in intervalGiven.
  command.add_option("--interval", flags.interval, "inputs only: seconds between two samples")->check(positiveUpTo("seconds", kMaxSeconds));
  command.add_option("--duration", flags.duration, "inputs only: seconds to sample (default: the last report)")
      ->transform(wholeIn("seconds", 1, kMaxSeconds));
  addJobsFlag(command, flags.run);
  command.add_option("--limit", flags.limit, "seconds to analyse (0: the whole trace)")
      ->transform(wholeIn("seconds", 0, kMaxSeconds))
      ->capture_default_str();
  // The smallest second accepted is 1, which leaves 0 free to mean that no snapshot is wanted; run
  // and analyseContactTrace both test for more than 0.
  command.add_option("--snapshot", flags.snapshot,
                     "write a DOT snapshot as graphViz_SECOND.dot: of the sample at SECOND (exact timing) or of second SECOND - 1 (design)")
      ->transform(wholeIn("seconds", 1, kMaxSeconds));
  // The accepted words and the help text come from the same table, so a form added there shows up
  // in both.
  std::vector<std::string> forms;
  std::string formsHelp;
  for (const ContactFormRow& row : contactFormTable()) {
    forms.push_back(row.word);
    formsHelp += (formsHelp.empty() ? "" : ", ") + std::string(row.help);
  }
  command.add_option("--kind", flags.kind, "the form of recorded contact traces given: " + formsHelp)->check(CLI::IsMember(forms));
  command.add_option("--contact-step", flags.contactStep, "S: contact traces: the seconds a tij line covers, ending at its time (default 20)")
      ->check(numberIn("a number of seconds above 0 and up to 1000000", 0, false, 1000000));
  command.add_option("--keep-ids", flags.keepIds, "LIST: contact traces: only these ids and the contacts among them (1-41,57, or @FILE with an id a line)");
  addJourneyFlags(command, flags.journeys);
  addRunMeasureFlags(command, flags.run, flags.measure);
}

// Sorts the paths with the same tests in the same order as run, contact trace before reported
// input, so that the places named are those of the way each path will really be run.
RunPlaces AnalyseCommand::places(RunContext& context) const {
  RunPlaces places = placesOf(flags.run, &flags.measure);
  ScenarioFlags inputs;
  for (const std::string& path : flags.paths) {
    if (isContactTrace(context, path)) {
      places.inputs.push_back(path);
      continue;
    }
    if (isReportedInput(context, path)) {
      // Gathered and handed to addScenarioPlaces after the loop, which names the companions and
      // output folders just as it does for convert, the command that will run these inputs.
      inputs.paths.push_back(path);
      continue;
    }
    places.inputs.push_back(path);
    const std::optional<std::string> folder = filenames::statisticsFolder(path);
    if (folder) places.resultFolders.push_back(*folder);
    if (folder && !flags.run.output.empty()) {
      // The folder ends in a separator, which is cut off so that baseName finds the last part.
      // With --output res, "runs/a output/a_out.txt" has the folder "runs/a output/", whose name
      // "a output" gives "res/a output".
      places.resultFolders.push_back(filenames::folderPrefix(flags.run.output, '/') + filenames::baseName(folder->substr(0, folder->size() - 1)));
    }
  }
  addScenarioPlaces(context, inputs, flags.run.output, places);
  return places;
}

std::optional<std::string> AnalyseCommand::check(RunContext& context, const CLI::App& command) {
  const bool intervalGiven = command.count("--interval") > 0;
  // run sees no CLI::App, so what it needs to know about the command line is stored in flags while
  // the parser is at hand.
  flags.intervalGiven = intervalGiven;
  if (std::optional<std::string> problem = checkContacts(context, command)) return problem;
  // One path that is a plain trace is enough to refuse the command, even beside inputs the flags
  // would suit: a trace was already sampled when it was written. duration accepts 1 and up, so
  // above 0 means given.
  if (intervalGiven || flags.duration > 0) {
    for (const std::string& path : flags.paths) {
      if (!isReportedInput(context, path) && !isContactTrace(context, path)) {
        return "--interval and --duration apply to inputs, not to the trace " + path;
      }
    }
  }
  // The measure check learns that this is not design timing and that an analysis follows; the
  // interval is passed only when given, so the field's default is not taken for the user's choice.
  const MeasureCheck run{false, true, intervalGiven ? std::optional<double>(flags.interval) : std::nullopt};
  if (std::optional<std::string> problem = readMeasureFlags(context, command, flags.measure, flags.journeys, run)) return problem;
  if (std::optional<std::string> problem = flags.ranges.read(command)) return problem;
  return givenTwice(flags.paths);
}

// Makes the flags of the convert --analyse that runs the reported inputs. That command's own check
// is not called, so ranges, journeys and measure must be copied after AnalyseCommand::check has
// read them. Fields not set here, such as timing, keep a conversion's defaults.
ConvertFlags AnalyseCommand::conversionOf(const std::vector<std::string>& inputs) const {
  ConvertFlags conversion;
  conversion.scenarios.paths = inputs;
  conversion.run = flags.run;
  conversion.ranges = flags.ranges;
  conversion.journeys = flags.journeys;
  conversion.measure = flags.measure;
  conversion.interval = flags.interval;
  conversion.analyse = true;
  conversion.limit = flags.limit;
  conversion.duration = flags.duration;
  return conversion;
}

// Three kinds of path take three ways: reported inputs are converted and analysed, contact traces
// are analysed one after another, and position traces go to the job pool last. A failure in one
// group does not keep the next from running.
Outcome AnalyseCommand::run(RunContext& context) const {
  std::vector<std::string> inputs, traces, contacts;
  // The conditional yields one of the three vectors itself, so push_back adds to it directly. The
  // contact test comes first: with --kind given, a .csv is a contact trace and not a reported
  // input.
  for (const std::string& path : flags.paths) {
    (isContactTrace(context, path) ? contacts : isReportedInput(context, path) ? inputs : traces).push_back(path);
  }
  Outcome outcome = Outcome::Completed;
  if (!inputs.empty()) {
    ConvertCommand conversion;
    conversion.flags = conversionOf(inputs);
    outcome = conversion.run(context);
  }
  for (const std::string& path : contacts) outcome = worstOf(outcome, analyseContactTrace(context, path));
  // Leaves before the log is opened for the traces and before a pool is asked to run an empty
  // list; what the inputs and contact traces came to is the result.
  if (traces.empty()) return outcome;
  openRunLog(context);
  std::vector<std::string> found;
  // Paths are resolved before the pool starts, so that found holds traces alone and a job's index
  // fits it. A path without one trace is logged and counted, and the others still run: of three
  // paths with one bad, two are analysed and the outcome is Failed.
  for (const std::string& path : traces) {
    std::string problem;
    if (const std::optional<std::string> trace = traceToAnalyse(context, path, problem)) {
      found.push_back(*trace);
      continue;
    }
    logFailure(context, problem + "\n");
    ++context.tally.failed;
    outcome = Outcome::Failed;
  }
  // Each job fills in its own TraceSettings from the const flags, so jobs share nothing they write
  // to here. worstOf keeps a failure from the earlier groups or from resolving the paths, even
  // when every job completes.
  return worstOf(outcome, runScenarioJobs(context, found, [&](RunContext& job, size_t index) {
    TraceSettings settings;
    settings.tracePath = found[index];
    settings.ranges = flags.ranges.ranges;
    settings.runTimeLimit = flags.limit;
    settings.snapshotWanted = flags.snapshot > 0;
    settings.snapshotTime = flags.snapshot;
    settings.outputRoot = flags.run.output;
    settings.style = kFlagStyle;
    settings.sampling = flags.measure.sampling();
    settings.radio = flags.measure.radio;
    settings.journeys = flags.journeys.request();
    settings.contacts = flags.journeys.formats();
    settings.contactSettings = flags.journeys.contactSettings();
    settings.keepsTableRanges = true;
    return analyseOneTrace(job, settings);
  }));
}

namespace {

// The form a contact trace's first lines claim (inflated when it is gzip); none when they claim none.
std::optional<ContactForm> claimedFormOf(RunContext& context, const std::string& path) {
  // A folder is not opened, and a file that cannot be opened gives a null stream; both then claim
  // no form instead of failing here.
  const std::unique_ptr<std::istream> text = context.files.isDirectory(path) ? nullptr : platform::openText(context.files, path);
  return text ? claimedContactForm(*text) : std::nullopt;
}

// Whether the name is that of a trace a conversion wrote ("<name> output/<name>_out.txt").
bool isPositionTrace(const std::string& path) {
  // Both the folder and the suffix must fit. isContactTrace uses this to leave such files out even
  // when --kind is given, so one command can take them beside contact traces.
  return filenames::statisticsFolder(path) && endsWith(path, filenames::kTraceSuffix);
}

// A file whose lines could be a tij or an intervals trace: which --kind must say.
bool mayBeContactLines(const std::string& path) {
  // Goes by the name alone and opens nothing, so it is true of a missing file too; the callers
  // test that the file exists.
  for (const char* extension : {".dat", ".dat.gz", ".tsv", ".tsv.gz"}) {
    if (endsWith(path, extension)) return true;
  }
  return false;
}

// --keep-ids: "1-41,57" or "@FILE" with one id a line; why it cannot be read.
std::optional<std::string> readKeptIds(RunContext& context, const std::string& text, std::set<std::string>& kept) {
  if (!text.empty() && text.front() == '@') {
    const std::unique_ptr<std::istream> in = context.files.openForReading(text.substr(1));
    if (!in) return "--keep-ids: unable to open " + platform::toNativePath(text.substr(1));
    // Every word of a line is an id, so a line may hold several. Ranges are not spelled out in a
    // file: "1-41" there is the single id "1-41".
    for (std::string line; readLine(*in, line);) {
      for (std::string_view id : splitWords(line)) kept.insert(std::string(id));
    }
    // An empty set is also what the run has when --keep-ids is absent, so a file that names no id
    // is refused instead of being passed on as if no ids had been chosen.
    return kept.empty() ? std::optional<std::string>("--keep-ids: " + text.substr(1) + " names no id") : std::nullopt;
  }
  for (const std::string& item : splitFields(text, ',')) {
    // The search starts at the second character, so a leading dash is part of the id: "-5" has no
    // range dash, while "1-41" splits into 1 and 41.
    const size_t dash = item.find('-', 1);
    const std::optional<double> from = dash == std::string::npos ? std::nullopt : wholeNumber(item.substr(0, dash));
    const std::optional<double> to = dash == std::string::npos ? std::nullopt : wholeNumber(item.substr(dash + 1));
    // Only whole, ascending bounds less than 1e7 apart are spelled out, which limits how many ids
    // one item can add. "3-5" adds 3, 4 and 5; "9-3" and "node-7" fail the test and are kept as
    // single ids. The numbers are written anew, so "01-03" adds 1, 2 and 3 without the zeros.
    if (from && to && *from == std::floor(*from) && *to == std::floor(*to) && *from <= *to && *to - *from < 1e7) {
      for (long long id = static_cast<long long>(*from); id <= static_cast<long long>(*to); ++id) kept.insert(std::to_string(id));
    } else if (!item.empty()) {
      kept.insert(item);
    } else {
      // Reached for an item with nothing in it, as in "1,,3". Ids from the items before it are
      // already in kept, so a caller must not use the set after a problem.
      return "--keep-ids: \"" + text + "\" holds an empty id";
    }
  }
  return std::nullopt;
}

std::optional<std::string> contactTraceGiven(RunContext& context, const ScenarioFlags& flags, const std::string& subcommand) {
  for (const std::string& path : flags.paths) {
    // Folders and missing files are passed over: neither can be read as a contact trace here, and
    // the run has its own words for a file that does not exist.
    if (context.files.isDirectory(path) || !context.files.pathExists(path)) continue;
    if (!claimedFormOf(context, path) && !mayBeContactLines(path)) continue;
    // A file that claims its form can be given to analyse as it is. One known only by its
    // extension, such as .dat, could be either form, so the suggested command then adds the choice
    // of --kind.
    return path + " is a recorded contact trace: " + subcommand + " needs positions; analyse reads it (manetstat analyse " + path +
           (claimedFormOf(context, path) ? "" : " --kind tij or --kind intervals") + ")";
  }
  return std::nullopt;
}

}  // namespace

std::optional<ContactForm> AnalyseCommand::claimedForm(RunContext& context, const std::string& path) const {
  const auto known = claimed_.find(path);
  // What is tested is whether the path has an entry, not whether the entry holds a form: "claims
  // none" is remembered too. places, check and run ask about the same paths, and the file is read
  // just the first time.
  if (known != claimed_.end()) return known->second;
  return claimed_[path] = claimedFormOf(context, path);
}

bool AnalyseCommand::isContactTrace(RunContext& context, const std::string& path) const {
  if (context.files.isDirectory(path) || isPositionTrace(path)) return false;
  // With --kind the user's word decides and the file is not opened, so any other path, even a
  // missing one, counts as a contact trace. Without it the file's first lines have to claim a
  // form.
  return !flags.kind.empty() || claimedForm(context, path).has_value();
}

std::optional<std::string> AnalyseCommand::checkContacts(RunContext& context, const CLI::App& command) {
  std::optional<std::string> contact;
  for (const std::string& path : flags.paths) {
    if (isContactTrace(context, path)) {
      // Keeps the first contact trace found, which the messages below name; later ones do not
      // replace it.
      contact = contact.value_or(path);
    } else if (mayBeContactLines(path) && context.files.pathExists(path)) {
      // Without --kind a tij or intervals file would fall through to the position traces, so it is
      // stopped here and the form asked for.
      return path + " could be a tij or an intervals contact trace: give --kind tij or --kind intervals";
    }
  }
  const auto given = [&](const char* name) { return command.count(name) > 0; };
  if (!contact) {
    // These flags act on contact traces alone, so with none given they are refused instead of
    // being passed over in silence.
    for (const char* flag : {"--kind", "--contact-step", "--keep-ids"}) {
      if (given(flag)) return std::string(flag) + " applies to recorded contact traces: give one";
    }
    return std::nullopt;
  }
  // One contact trace among the paths rules these flags out for the whole command, also when
  // position traces that could use them are given beside it.
  for (const char* flag : {"--range", "--range-by-type", "--equipped", "--stations", "--3d", "--shadowing", "--geo", "--no-geo", "--utm-zone"}) {
    if (given(flag)) return *contact + " is a contact trace: it has no places, so " + flag + " does not apply";
  }
  if (given("--keep-ids")) {
    // Read into a local set and moved into flags only when the whole list was good, so a refused
    // list leaves flags.kept as it was.
    std::set<std::string> kept;
    if (std::optional<std::string> problem = readKeptIds(context, flags.keepIds, kept)) return problem;
    flags.kept = std::move(kept);
  }
  return std::nullopt;
}

Outcome AnalyseCommand::analyseContactTrace(RunContext& context, const std::string& path) const {
  ContactRunSettings settings;
  settings.path = path;
  // The form given by --kind goes before the one the file claims, in line with isContactTrace,
  // which does not look into the file when --kind is given.
  const std::optional<ContactForm> form = flags.kind.empty() ? claimedForm(context, path) : contactFormOf(flags.kind);
  settings.form = form.value_or(ContactForm::Tij);
  settings.reading.step = flags.contactStep;
  // The length of one time unit in seconds: a time of 20000 in ms is 20 s. Any word other than ms
  // counts as seconds.
  settings.reading.timeUnit = flags.measure.timeUnit == "ms" ? 0.001 : 1;
  settings.reading.kept = flags.kept;
  // Left empty unless given, because the field's default is meant for reported inputs; the contact
  // analysis then settles the interval itself.
  if (flags.intervalGiven) settings.interval = flags.interval;
  settings.timeFromFirst = flags.measure.timeOrigin == "first";
  settings.outputRoot = flags.run.output;
  settings.sampling = flags.measure.sampling();
  settings.journeys = flags.journeys.request();
  settings.contacts = flags.journeys.formats();
  settings.contactSettings = flags.journeys.contactSettings();
  if (flags.snapshot > 0) settings.snapshot = flags.snapshot;
  return analyseContacts(context, settings);
}

void StaticCommand::addFlags(CLI::App& command) {
  addScenarioFlags(command, flags.scenarios, flags.run, kScenarioHelp);
  addRangeFlag(command, flags.ranges, "transmission range in whole metres (ns-2, OPNET); several add rows", true);
  command.add_flag("--dot", flags.dot, "write graphViz_static.dot");
  addRunMeasureFlags(command, flags.run, flags.measure);
}

RunPlaces StaticCommand::places(RunContext& context) const {
  RunPlaces places = placesOf(flags.run, &flags.measure);
  addScenarioPlaces(context, flags.scenarios, flags.run.output, places);
  return places;
}

std::optional<std::string> StaticCommand::check(RunContext& context, const CLI::App& command) {
  if (std::optional<std::string> problem = contactTraceGiven(context, flags.scenarios, "static")) return problem;
  // Static has no journey flags, so an empty set stands in for them, and the default MeasureCheck
  // gives no timing, analysis or interval of the command's own.
  if (std::optional<std::string> problem = readMeasureFlags(context, command, flags.measure, {}, MeasureCheck{})) return problem;
  if (std::optional<std::string> problem = flags.ranges.read(command)) return problem;
  return scenarioTwice(context, flags.scenarios, flags.run.output);
}

// As in convert, each path is a run of its own through analysePlacements, and a failed one does
// not stop the rest. The ranges and the reading are those that check prepared.
Outcome StaticCommand::run(RunContext& context) const {
  return eachSelection(context, flags.scenarios, flags.run.output, [&](const ScenarioSelection& scenarios) {
    PlacementRun run;
    run.scenarios = scenarios;
    run.settings.ranges = flags.ranges.ranges;
    run.settings.dotWanted = flags.dot;
    run.settings.style = kFlagStyle;
    run.settings.sampling = flags.measure.sampling();
    run.settings.reading = flags.measure.reading();
    run.settings.radio = flags.measure.radio;
    return analysePlacements(context, run);
  });
}

void SummaryCommand::addFlags(CLI::App& command) {
  // One class serves both summarise and workbook; the name it was made with decides here which
  // flags exist and in run which operation is called.
  const bool isSummary = name_ == "summarise";
  command.add_option("FOLDER", flags.paths, "the folder of scenarios")->required()->expected(1);
  command.add_option("--pattern", flags.pattern, isSummary ? "RE2 expression searched in scenario names" : "the pattern of the summary (one word)")
      ->required();
  // For summarise --dynamic takes the last step as its value, while for workbook it is a bare flag
  // bound to no field. That is why run tells the type from isStatic alone.
  CLI::Option* kindOfRun = isSummary ? command.add_option("--dynamic", flags.steps, "the last step M to summarise")
                                           ->transform(wholeIn("steps", 0, kMaxSeconds))
                                     : command.add_flag("--dynamic", "the dynamic workbook");
  CLI::Option* staticRun = command.add_flag("--static", flags.isStatic, "the static statistics");
  kindOfRun->excludes(staticRun);
  // One of the two is required; CLI11 says so like any other flag error.
  command.callback([kindOfRun, staticRun] {
    // Together with excludes this leaves exactly one of the two. The callback runs at the parse,
    // after addFlags has returned, so it holds copies of the option pointers, whose options belong
    // to command, and not references to the locals.
    if (kindOfRun->count() + staticRun->count() == 0) throw CLI::RequiredError("--dynamic or --static");
  });
  addRunFlags(command, flags.run);
  if (isSummary) {
    command.add_option("--kind", flags.kind, "ns2 (.txt), opnet (.xml) or core (.scen files and CORE .xml scenarios)")
        ->check(CLI::IsMember(kindWords(true)))
        ->capture_default_str();
  }
}

// Only the output and log places are named: there are no measure flags here, hence the null.
RunPlaces SummaryCommand::places(RunContext&) const { return placesOf(flags.run, nullptr); }

std::optional<std::string> SummaryCommand::check(RunContext&, const CLI::App&) { return std::nullopt; }

Outcome SummaryCommand::run(RunContext& context) const {
  // Not static means dynamic: the parse has already refused both flags together and neither of
  // them.
  const AnalysisType type = flags.isStatic ? AnalysisType::Static : AnalysisType::Dynamic;
  if (name_ == "summarise") {
    SummarySettings settings;
    // PATH-like FOLDER is required and expected once, so front() has an element.
    settings.folder = flags.paths.front();
    settings.pattern = flags.pattern;
    settings.extension = extensionOf(kindOfWord(flags.kind).value_or(ScenarioKind::Ns2));
    settings.requestedRunTime = flags.steps;
    settings.style = kFlagStyle;
    settings.outputRoot = flags.run.output;
    const Outcome outcome = summarise(context, settings, type);
    // The conditional picks the counter itself, not a copy of its value, so the increment lands in
    // the tally: a completed summary adds to summaries, anything else to failed.
    ++(outcome == Outcome::Completed ? context.tally.summaries : context.tally.failed);
    return outcome;
  }
  WorkbookSettings settings;
  settings.folder = flags.paths.front();
  settings.pattern = flags.pattern;
  settings.outputRoot = flags.run.output;
  const Outcome outcome = buildWorkbook(context, settings, type);
  ++(outcome == Outcome::Completed ? context.tally.workbooks : context.tally.failed);
  return outcome;
}

void RunCommands::addTo(CLI::App& app) {
  // The table sets the order in which the subcommands are added. Rows for which of gives null,
  // those that are not run commands, are passed over.
  for (const SubcommandInfo& row : subcommandTable()) {
    if (RunCommand* command = of(row.name)) command->addFlags(*app.add_subcommand(row.name, summaryOf(row.name)));
  }
}

// Points at this object's own members, so the pointer is good only as long as the RunCommands is,
// and the command parsed into by addTo is the same one found again by name. Callers must test for
// null, the answer for any other name.
RunCommand* RunCommands::of(const std::string& name) {
  if (name == "convert") return &convert;
  if (name == "analyse") return &analyse;
  if (name == "static") return &placement;
  if (name == "summarise") return &summary;
  if (name == "workbook") return &workbook;
  return nullptr;
}
