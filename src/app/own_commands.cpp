// Plot, study, contacts and playback: their flags, read into their settings.
#include "app/own_commands.h"

#include "app/flag_checks.h"
#include "app/run.h"
#include "dynamic/contact_export.h"
#include "plot/playback.h"

const char* const kPlotDescription =
    "Draws a summary's per-step figures with their 95% bands, a scenario's figures over time, link durations and "
    "coverage (gnuplot), or a DOT snapshot with its range to scale (Graphviz).";

// The options hold references to settings, so parsing writes straight into it and the caller's
// object has to outlive app's parse. The same holds for the other add...Flags functions here.
void addPlotFlags(CLI::App& app, PlotSettings& settings) {
  app.add_option("PATH", settings.path, "a summary folder (or its summary.csv), a scenario's output folder, or a DOT file")
      ->required();
  app.add_flag("--snapshot", settings.snapshot, "PATH is a DOT snapshot: draw it as a PNG beside it");
  // transform runs the validator on the text before CLI11 converts it to the field's type, so text
  // it refuses never reaches settings.range.
  app.add_option("--range", settings.range, "the snapshot's range in metres (default: the trace's beside it)")
      ->transform(wholeIn("metres", 1, kMaxRangeMetres));
  app.add_option("--output", settings.outputRoot, "the folder a run put its results under: PATH is taken inside it");
}

const char* const kStudyDescription =
    "Averages the figures of analysed scenarios per group of the study's factors (from their names or a manifest) "
    "and range, with 95% confidence intervals, into <FOLDER>/study/study.csv.";

void addStudyFlags(CLI::App& app, StudySettings& settings) {
  app.add_option("FOLDER", settings.folders,
                 "the folders of the analysed scenarios, or of their results (a run's --output); the study goes into the first")
      ->required();
  CLI::Option* factors = app.add_option("--factors", settings.template_,
                                        "the factors in each scenario's name, as 'Scenario{nodes}-{replicate}' ({replicate} "
                                        "is averaged over)");
  CLI::Option* manifest =
      app.add_option("--manifest", settings.manifest, "a CSV table: a scenario column and one column per factor");
  // CLI11 refuses the two together, but excludes does not ask for either: that neither was given
  // is caught by the extra check runStudyCommand hands to the parse.
  factors->excludes(manifest);
  app.add_option("--from", settings.from, "the first second of each scenario's samples to average (a warm-up before it)")
      ->check(secondsFromZero(kMaxSeconds));
  app.add_option("--to", settings.to, "the last second to average")->check(secondsFromZero(kMaxSeconds));
  app.add_flag("--allow-missing", settings.allowMissing, "leave out scenarios without their tables and still succeed");
  app.add_option("--output", settings.outputRoot, "the folder a run put its results under (and the study goes)");
}

// "plot": pictures of a summary, a scenario or a DOT snapshot.

int runPlotCommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  CLI::App app{kPlotDescription, "manetstat plot"};
  PlotSettings settings;
  addPlotFlags(app, settings);
  // A value here means the command is over and is its exit status; an empty optional means the
  // flags were read and the plot can be drawn.
  if (const std::optional<int> ended = parseOwnCommand(app, "plot", arguments, out, errors)) return *ended;
  return runPlot(context, out, errors, settings) == Outcome::Completed ? 0 : 1;
}

// "study": the figures against the study's factors.
int runStudyCommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  CLI::App app{kStudyDescription, "manetstat study"};
  StudySettings settings;
  addStudyFlags(app, settings);
  // Handed to parseOwnCommand instead of being called here, because it throws a CLI11 parse error
  // that nothing in this function catches. An empty text counts as not given.
  const auto eitherFactorsOrManifest = [&] {
    if (settings.template_.empty() && settings.manifest.empty()) throw CLI::RequiredError("--factors or --manifest");
  };
  if (const std::optional<int> ended = parseOwnCommand(app, "study", arguments, out, errors, eitherFactorsOrManifest)) {
    return *ended;
  }
  // The study gets a context of its own, so its tally and log state stay apart from the caller's;
  // files, input and programs are the caller's. It is built with errors, not out, as its stream.
  RunContext run(context.files, context.consoleIn, errors, context.programs);
  run.clearsScreen = false;
  // FOLDER is required, so front() has an element after a successful parse. With "a b" given, a is
  // the folder the study goes into, while both stay in folders to be read.
  settings.folder = settings.folders.front();
  // runToEnd turns the outcome, or an exception, into the exit status: 0 completed, 1 failed, 130
  // interrupted. The closing does nothing, as a study has no tally line to write.
  return runToEnd(run, errors, [&] { return runStudy(run, settings); }, [](Outcome) {});
}

const char* const kContactsDescription =
    "Writes an analysed run's link periods as The ONE's external events (one), an ION contact plan (ion) or an HDTN "
    "contact plan (hdtn), from its links.csv, or each sample's links (edges) from its trace, with the nodes' ids beside them.";

void addContactsCommandFlags(CLI::App& app, ContactFlags& flags) {
  app.add_option("RUN_OR_TRACE", flags.path, "an analysed run's folder (\"<name> output\") or its trace")->required();
  // The words are checked at the parse, and runContactsCommand relies on that when it dereferences
  // contactFormatOf without a test. A word the check accepts must therefore be one contactFormatOf
  // knows.
  app.add_option("--format", flags.format, contactFormatList())->required()->check(CLI::IsMember(contactFormatWords()));
  app.add_option("--output", flags.output, "FILE: write here (and the ids to FILE.ids.csv) instead of standard output");
  app.add_option("--range", flags.range, "the rows of this range (default: the run's first)")->transform(wholeIn("metres", 1, kMaxRangeMetres));
  // The false leaves the lower bound itself out: a rate of 0 is refused, while 0.5 passes.
  app.add_option("--rate", flags.rate, "B/s: ION and HDTN contacts' rate (default 125000)")
      ->check(numberIn("a rate in bytes per second above 0 and up to 1e15", 0, false, 1e15));
  app.add_option("--owlt", flags.owlt, "S: ION and HDTN contacts' one-way light time (default 1)")
      ->check(numberIn("a number of seconds above 0 and up to 1000000", 0, false, 1000000));
}

int runContactsCommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  CLI::App app{kContactsDescription, "manetstat contacts"};
  ContactFlags flags;
  addContactsCommandFlags(app, flags);
  if (const std::optional<int> ended = parseOwnCommand(app, "contacts", arguments, out, errors, [] {})) return *ended;
  ContactExport request{flags.path, *contactFormatOf(flags.format), flags.output, {flags.rate, flags.owlt}, std::nullopt};
  // range stays an empty optional unless the flag was given, which leaves the choice to the
  // export. Passing flags.range regardless would ask for range 0, a value the flag itself does not
  // accept.
  if (app.count("--range") > 0) request.range = flags.range;
  std::string problem;
  // out may carry the exported contacts themselves, so the reason for a failure goes to errors and
  // cannot end up among them.
  if (!exportContacts(context, request, out, problem)) {
    errors << "manetstat contacts: " << problem << "\n";
    return 1;
  }
  return 0;
}

const char* const kPlaybackDescription =
    "Writes one self-contained HTML page that plays an analysed run: its nodes by component, its links at a range, and "
    "a samples.csv column beside them.";

void addPlaybackFlags(CLI::App& app, PlaybackFlags& flags) {
  app.add_option("RUN_OR_TRACE", flags.path, "an analysed run's folder (\"<name> output\", holding its trace) or its trace")->required();
  app.add_option("--range", flags.range, "the range drawn first (default: the run's first)")->transform(wholeIn("metres", 1, kMaxRangeMetres));
  app.add_option("--from", flags.from, "the first second shown")->check(secondsFromZero(kMaxSeconds));
  app.add_option("--to", flags.to, "the last second shown")->check(secondsFromZero(kMaxSeconds));
  app.add_option("--output", flags.output, "FILE.html: the page (default: playback.html in the run's folder)");
}

int runPlaybackCommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  CLI::App app{kPlaybackDescription, "manetstat playback"};
  PlaybackFlags flags;
  addPlaybackFlags(app, flags);
  if (const std::optional<int> ended = parseOwnCommand(app, "playback", arguments, out, errors, [] {})) return *ended;
  PlaybackSettings settings;
  settings.path = flags.path;
  settings.output = flags.output;
  // Whether a flag was given is asked of the parser, not read from its value: "--from 0" is a
  // valid request, yet 0 is also what flags.from holds when the flag is absent.
  if (app.count("--range") > 0) settings.range = flags.range;
  if (app.count("--from") > 0) settings.from = flags.from;
  if (app.count("--to") > 0) settings.to = flags.to;
  // The flags' own checks see one value at a time, so their order is compared here, and only when
  // both were given. --from 50 --to 20 is refused; --from 20 --to 20 passes.
  std::string problem = settings.from && settings.to && *settings.from > *settings.to ? "--from is after --to" : "";
  // The test for an earlier problem comes first, so writePlayback is not called with reversed
  // times and no page is begun. Otherwise it fills problem itself when it fails.
  if (problem.empty() && writePlayback(context, settings, out, problem)) return 0;
  errors << "manetstat playback: " << problem << "\n";
  return 1;
}
