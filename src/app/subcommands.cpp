// The subcommands' table.
#include "app/subcommands.h"

#include "app/cli.h"
#include "app/own_commands.h"

// Holds one row per subcommand and finds a row by exact name or alias. Rows sharing an entry
// function, such as the five on runRunSubcommand, are told apart by the arguments it receives,
// whose first is the name. The lookup walks the same table that other readers list, so a new row
// is found without touching the search.
const std::vector<SubcommandInfo>& subcommandTable() {
  // Built on the first call and kept until the program ends, so references and row pointers handed
  // out stay valid. Fields are filled by position, and the first four are all strings: swapping
  // two still compiles.
  static const std::vector<SubcommandInfo> table{
      {"convert", "", "convert SCENARIO... [--analyse] [--range M[,M...]] [--interval S] [--timing exact|design] [flags]",
       "turn scenarios into position traces, and analyse them", FlagSet::Run, runRunSubcommand},
      {"analyse", "analyze", "analyse TRACE|INPUT... [--range M[,M...]] [--snapshot S] [--sources K] [flags]",
       "analyse position traces sample by sample", FlagSet::Run, runRunSubcommand},
      {"static", "", "static SCENARIO... [--range M[,M...]] [--dot] [flags]", "measure the initial placement of scenarios", FlagSet::Run, runRunSubcommand},
      {"summarise", "summarize", "summarise FOLDER --pattern REGEX (--dynamic M | --static) [--kind KIND]",
       "average the statistics of many analysed scenarios", FlagSet::Summary, runRunSubcommand},
      {"workbook", "", "workbook FOLDER --pattern WORD (--dynamic | --static)", "lay a summary out as a workbook", FlagSet::Summary, runRunSubcommand},
      {"plot", "", "plot PATH [--snapshot] [--range METRES] [--output DIR]", "pictures of tables and snapshots", FlagSet::Plot, runPlotCommand},
      {"study", "", "study FOLDER... (--factors TEMPLATE | --manifest CSV) [--from S] [--to E] [--allow-missing]",
       "figures against a study's factors, with 95% intervals", FlagSet::Study, runStudyCommand},
      {"contacts", "", "contacts RUN_OR_TRACE --format one|ion|hdtn|edges [--output FILE] [--range M] [--rate B/s] [--owlt S]",
       "contact events and plans of an analysed run, or each sample's links", FlagSet::Contacts, runContactsCommand},
      {"playback", "", "playback RUN_OR_TRACE [--range M] [--from S] [--to E] [--output FILE.html]",
       "an analysed run as an animated page", FlagSet::Playback, runPlaybackCommand},
      {"plan", "", "plan convert|static SCENARIO... [the flags of that subcommand]", "a sweep as one job per scenario", FlagSet::Sweep, runSweepSubcommand},
      {"gather", "", "gather convert|static SCENARIO... [the flags of that subcommand]", "the run logs of a sweep's jobs", FlagSet::Sweep, runSweepSubcommand},
  };
  return table;
}

// The pointer is into the shared table, so callers must not free it.
const SubcommandInfo* subcommandInfo(const std::string& word) {
  for (const SubcommandInfo& subcommand : subcommandTable()) {
    // Without the empty test, "" would equal convert's empty alias and return convert. Matching is
    // case-sensitive: "analyze" gives the analyse row, "Analyze" gives null.
    if (!word.empty() && (word == subcommand.name || word == subcommand.alias)) return &subcommand;
  }
  return nullptr;
}
