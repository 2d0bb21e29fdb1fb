// Subcommands parsed with CLI11 into each one's flags (app/run_commands, app/own_commands), run to
// their end with the closing line; the sweep subcommands; the help and the completion.
#include "app/cli.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>

#include "app/entry.h"
#include "app/flag_checks.h"
#include "app/flag_groups.h"
#include "app/own_commands.h"
#include "app/run.h"
#include "app/run_commands.h"
#include "app/run_places.h"
#include "app/subcommands.h"
#include "app/sweep.h"
#include "app/usage.h"
#include "core/lines.h"
#include "core/number_text.h"
#include "platform/filesystem.h"
#include "scenario/scenario_kind.h"

namespace {

// "converted 12 scenarios, analysed 12 traces (10812 samples) in 14.2 s; 0 failed"
std::string doneLine(const RunTally& tally, const std::string& subcommand, double seconds) {
  // Parts are joined with ", " and a subcommand adds just its own: a convert run that analysed
  // nothing gives "converted 3 scenarios in 0.2 s; 0 failed", while analyse states its trace count
  // even when that is 0.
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


}  // namespace

// A word counts when subcommandOf gives it back unchanged; a word that it answers with a different
// name does not.
bool isSubcommand(const std::string& word) { return subcommandOf(word) == word; }

namespace {

// Parses arguments (the subcommand first) into flags; the exit status when the run ends there (help
// or a flag error).
std::optional<int> parseArguments(CLI::App& app, RunCommands& commands, std::ostream& out, std::ostream& errors,
                                  const std::vector<std::string>& arguments) {
  // Exactly one subcommand has to be given; none, or a second one, makes the parse throw and ends
  // in one of the handlers below.
  app.require_subcommand(1, 1);
  commands.addTo(app);
  // The pointers borrow the text of arguments, which must stay unchanged until the parse is over.
  // The first entry stands for the program name, as in main's argv.
  std::vector<const char*> argv{"manetstat"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const std::string subcommand = arguments.empty() ? "" : arguments.front();
  try {
    // CallForHelp and ExtrasError both derive from ParseError, so their handlers have to come
    // before the general one or they would not be reached.
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    // get_subcommand throws for a name it does not know, so the general help is printed when the
    // first word is no subcommand, as for "--help" alone.
    out << (isSubcommand(subcommand) ? app.get_subcommand(subcommand)->help() : app.help());
    return 0;
  } catch (const CLI::ExtrasError& error) {
    // When unknownFlagLine has a line for the word that nothing took, that line is the whole
    // answer; otherwise CLI11's message is followed by the subcommand's help.
    if (const std::optional<std::string> line = unknownFlagLine(*app.get_subcommand(subcommand), subcommand, arguments)) {
      errors << "manetstat " << subcommand << ": " << *line << "\n";
      return 1;
    }
    errors << "manetstat " << subcommand << ": " << error.what() << "\n" << app.get_subcommand(subcommand)->help();
    return 1;
  } catch (const CLI::ParseError& error) {
    // A flag given twice gets its own single line without the usage, which would push the message
    // off the screen.
    if (const std::optional<std::string> repeated = repeatedFlagLine(error)) {
      errors << "manetstat " << subcommand << ": " << *repeated << "\n";
      return 1;
    }
    errors << "manetstat " << subcommand << ": " << error.what() << "\n"
           << (isSubcommand(subcommand) ? app.get_subcommand(subcommand)->help() : app.help());
    return 1;
  }
  // No status means that the run goes on, with the values now in commands.
  return std::nullopt;
}

// The flags given to command as words to pass on, without its scenarios and --jobs.
std::vector<std::string> givenFlags(const CLI::App& command) {
  std::vector<std::string> words;
  for (const CLI::Option* option : command.get_options()) {
    // A count of 0 means the flag was not on the command line, so a job falls back on the same
    // default. The scenarios and --only are left out because a job names its own scenario, and
    // --jobs because it runs just that one.
    if (option->count() == 0 || option->get_positional() || option->check_lname("jobs") || option->check_lname("only") ||
        option->check_lname("log")) {
      continue;  // each job keeps its own run log in its folder
    }
    // The name and its values become separate words: "--area 100 50" is passed on as three.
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
    // Taken as unsigned, so that a byte from 0x80 up cannot turn negative and index before the
    // digits when shifted.
    const auto byte = static_cast<unsigned char>(c);
    // The three named escapes are tested before the general case, which would otherwise show a
    // line feed as \x0a.
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (isControlCharacter(c)) {
      // One digit for the high four bits and one for the low four: the escape character, 27, has 1
      // and 11 and is shown as \x1b.
      const char digits[] = "0123456789abcdef";
      shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

// True as soon as one job's scenario is of a kind that needs an area from outside. A job whose
// kind is not set does not count.
bool hasScenarioWithoutArea(const std::vector<SweepPart>& parts) {
  for (const SweepPart& part : parts) {
    for (const SweepJob& job : part.jobs) {
      if (job.kind && kindInfo(*job.kind).needsArea) return true;
    }
  }
  return false;
}


// plan and gather have no CLI11 parser of their own, so their help is this text, both for "plan
// --help" and in printAllHelp. A verb other than "plan" gets gather's sentence.
std::string sweepUsage(const std::string& verb) {
  return "Usage: manetstat " + verb + " convert|static SCENARIO... [the flags of that subcommand]\n" +
         (verb == "plan" ? "Prints one shell command per scenario, each running it alone in \"<name> output/job\".\n"
                         : "Writes the jobs' run logs into out.put in scenario order; names the jobs that failed.\n");
}

}  // namespace

// "plan" and "gather", followed by "convert" or "static" and that subcommand's arguments.
int runSweepSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  // The verb is read without a check, so arguments must hold at least one word.
  const std::string verb = arguments.front();
  const std::string subcommand = arguments.size() > 1 ? arguments[1] : "";
  // Help is caught here just when it directly follows the verb; "plan convert --help" reaches
  // parseArguments below and prints convert's own help.
  if (subcommand == "--help" || subcommand == "-h") {
    out << sweepUsage(verb);
    return 0;
  }
  if (subcommand != "convert" && subcommand != "static") {
    errors << "manetstat " << verb << ": give convert or static and its arguments, as for a run on one machine\n";
    return 1;
  }
  CLI::App app{"The radio topology of node-movement scenarios.", "manetstat"};
  RunCommands commands;
  // The verb is dropped and the rest parsed exactly as a direct run would parse it, so plan and
  // gather take the same flags with the same checks. Skipping one word is in range because
  // subcommand was found not to be empty.
  if (const std::optional<int> ended = parseArguments(app, commands, out, errors, {arguments.begin() + 1, arguments.end()})) {
    return *ended;
  }
  // These are references into commands, which has to outlive them; the same holds for run below.
  const ScenarioFlags& scenarios = subcommand == "convert" ? commands.convert.flags.scenarios : commands.placement.flags.scenarios;
  const RunFlags& run = commands.of(subcommand)->runFlags();
  std::string problem;
  SweepRequest request;
  request.paths = scenarios.paths;
  request.folderExtension = scenarios.folderExtension();
  request.staticAnalysis = subcommand == "static";
  request.only = scenarios.only;
  // Made absolute because a job runs in its own folder, where a relative path would lead
  // elsewhere. An empty value stays empty, which keeps "no --output" apart from the current
  // folder.
  request.outputRoot = run.output.empty() ? "" : platform::absolutePath(run.output);
  context.runLogPath = run.log;
  const auto parts = sweepJobs(context.files, request, problem);
  if (!parts) {
    errors << "manetstat " << verb << ": " << problem << "\n";
    return 1;
  }
  // gather ends here: the checks below concern what a planned shell command can carry, and gather
  // prints no commands.
  if (verb == "gather") return gatherJobs(context, errors, *parts) == Outcome::Completed ? 0 : 1;
  if (const std::optional<std::string> name = unplannableName(*parts)) {
    errors << "manetstat plan: a scenario name holds a line break, another control character or a backslash (a "
              "folder separator to this tool), which a job cannot carry; rename it: "
           << visibleText(*name) << "\n";
    return 1;
  }
  // An --area that was given holds two numbers. The test has to wait for the jobs, since their
  // kinds decide whether an area is needed at all.
  if (subcommand == "convert" && commands.convert.flags.area.size() != 2 && hasScenarioWithoutArea(*parts)) {
    errors << "manetstat plan: OPNET exports need --area X Y (a job cannot ask for it)\n";
    return 1;
  }
  // Worked out once and repeated in each job's command, as the flags are the same for all the
  // jobs.
  const std::vector<std::string> passed = givenFlags(*app.get_subcommand(subcommand));
  const std::string program = platform::executablePath();
  for (const SweepPart& part : *parts) {
    // One job is one line of output, which is why a name with a line break was refused above.
    for (const SweepJob& job : part.jobs) out << jobCommand(program, subcommand, job, passed) << "\n";
  }
  return 0;
}

namespace {

// Checks the places first, then the flag values, and starts the run after both. A problem found by
// either goes to errors with status 1 before the run log's path is set, so a refused run leaves no
// log behind.
int runParsedToEnd(RunContext& context, std::ostream& errors, const std::string& subcommand, CLI::App& app, RunCommand& command) {
  if (const std::optional<std::string> problem = placeProblem(context.files, command.places(context))) {
    errors << "manetstat " << subcommand << ": " << *problem << "\n";
    context.failureOnFile = true;  // --output or --log cannot be had
    return 1;
  }
  if (const std::optional<std::string> problem = command.check(context, *app.get_subcommand(subcommand))) {
    errors << "manetstat " << subcommand << ": " << *problem << "\n";
    return 1;
  }
  context.runLogPath = command.runFlags().log;
  // A steady clock, so that setting the machine's time during a long run cannot distort the
  // seconds reported.
  const auto started = std::chrono::steady_clock::now();
  // The second function ignores the outcome it is given: a run with failures gets the same closing
  // line, with their number in it.
  return runToEnd(
      context, errors, [&] { return command.run(context); },
      [&](Outcome) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The progress line shares the errors stream, so it is wiped before the closing line is
        // written there.
        context.progress.clear();
        errors << doneLine(context.tally, subcommand, seconds) << "\n";
      });
}

}  // namespace

// A first word that the table does not hold, or no word at all, goes to runRunSubcommand, whose
// parser then reports the error.
int runSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  const SubcommandInfo* info = subcommandInfo(arguments.empty() ? "" : arguments.front());
  return (info ? info->run : runRunSubcommand)(context, out, errors, arguments);
}

int runRunSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments) {
  const std::string subcommand = arguments.empty() ? "" : arguments.front();
  CLI::App app{"The radio topology of node-movement scenarios.", "manetstat"};
  RunCommands commands;
  if (const std::optional<int> ended = parseArguments(app, commands, out, errors, arguments)) return *ended;
  // Dereferenced without a check: this relies on the parse above having accepted a subcommand.
  RunCommand& command = *commands.of(subcommand);
  const RunFlags& flags = command.runFlags();
  // A flag run never clears the screen: a progress line on a terminal and messages only, and with
  // --quiet not those either.
  std::ostream nowhere(nullptr);
  // Shares the caller's files, input and programs, but its console output goes to a stream without
  // a buffer, which drops it. Errors still reach the caller's stream, so the closing line is said
  // even with --quiet.
  RunContext quiet(context.files, context.consoleIn, nowhere, context.programs);
  RunContext& run = flags.quiet ? quiet : context;
  run.clearsScreen = false;
  run.progress = platform::ProgressLine(errors, !flags.quiet && platform::errorsGoToTerminal());
  run.jobs = flags.jobs;
  // A quiet run has a context of its own and would lose these two settings of the caller; without
  // --quiet they are assigned to themselves.
  run.threads = context.threads;
  run.recordBudget = context.recordBudget;
  const int status = runParsedToEnd(run, errors, subcommand, app, command);
  context.failure = run.failure;  // the caller's context says why a quiet run failed too
  // The Python module passes --quiet and reads this from its own context, so without the copy it
  // would miss that a file was the cause.
  context.failureOnFile = run.failureOnFile;
  return status;
}

namespace {

// Every subcommand's parser, for its help and its flags' names.
struct AllParsers {
  // Each separate parser has its settings beside it as the place its flags are bound to. The
  // values are not read here; they have to live as long as the parser.
  CLI::App app{"The radio topology of node-movement scenarios.", "manetstat"};
  RunCommands commands;
  CLI::App plot{kPlotDescription, "manetstat plot"};
  PlotSettings plotSettings;
  CLI::App study{kStudyDescription, "manetstat study"};
  StudySettings studySettings;
  CLI::App contacts{kContactsDescription, "manetstat contacts"};
  ContactFlags contactFlags;
  CLI::App playback{kPlaybackDescription, "manetstat playback"};
  PlaybackFlags playbackFlags;

  AllParsers() {
    commands.addTo(app);
    addPlotFlags(plot, plotSettings);
    addStudyFlags(study, studySettings);
    addContactsCommandFlags(contacts, contactFlags);
    addPlaybackFlags(playback, playbackFlags);
  }
  // The parser of a subcommand other than plan and gather.
  const CLI::App& of(const SubcommandInfo& subcommand) {
    // Subcommands without a flag set of their own are looked up in the shared parser. plan and
    // gather are not in it and the lookup would throw, so both callers test for FlagSet::Sweep
    // first.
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
    // Scenarios and other positionals have no flag name to offer, and a flag with a short name
    // alone is left out. "help" is skipped because the list already starts with it.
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

// Writes a shell function that completes in steps: the first word, then the value of a flag with
// fixed choices, then the flags of the subcommand. Names, choices and flags come from the tables
// and parsers, so a new flag shows up without a change here.
void printBashCompletion(std::ostream& out) {
  AllParsers parsers;
  out << "# bash completion for manetstat, written by manetstat itself from its own flags\n"
         "_manetstat() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} sub=${COMP_WORDS[1]} words\n"
         "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
         "    COMPREPLY=($(compgen -W \"";
  for (const std::string& name : subcommandNames()) out << name << ' ';
  // The first word may also be a file, since the tool takes a command file there as well.
  out << "help --help --version\" -- \"$cur\") $(compgen -f -- \"$cur\"))\n"
         "    return\n"
         "  fi\n"
         "  case ${COMP_WORDS[COMP_CWORD-1]} in\n";
  // These flags take one of a fixed set of words. The script looks at the word before the cursor
  // and returns at once, so neither flags nor files are offered in place of the value.
  for (const char* flag : {"--kind", "--timing", "--time-origin", "--journey-hops"}) {
    out << "    " << flag << ") COMPREPLY=($(compgen -W \"";
    for (const std::string& word : choicesOf(flag)) out << word << ' ';
    out << "\" -- \"$cur\")); return ;;\n";
  }
  out << "  esac\n"
         "  case $sub in\n";
  for (const SubcommandInfo& subcommand : subcommandTable()) {
    // A case label of the script: the name alone, or "name|alias" when the alias is not the empty
    // string.
    const std::string names = std::string(subcommand.name) + (subcommand.alias[0] != '\0' ? std::string("|") + subcommand.alias : "");
    out << "    " << names << ") ";
    if (subcommand.flags == FlagSet::Sweep) {
      out << "if [ \"$COMP_CWORD\" -eq 2 ]; then COMPREPLY=($(compgen -W \"convert static\" -- \"$cur\")); return; fi\n      ";
    }
    // plan and gather are completed with convert's flags, whichever subcommand follows them.
    const CLI::App& flagsOf = subcommand.flags == FlagSet::Sweep ? *parsers.app.get_subcommand("convert") : parsers.of(subcommand);
    out << "words=\"" << flagWords(flagsOf) << "\" ;;\n";
  }
  // A word that starts with "-" is completed from the subcommand's flags, anything else from file
  // names.
  out << "  esac\n"
         "  case $cur in\n"
         "    -*) COMPREPLY=($(compgen -W \"$words\" -- \"$cur\")) ;;\n"
         "    *) COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n"
         "  esac\n"
         "}\n"
         "complete -o filenames -F _manetstat manetstat\n";
}
