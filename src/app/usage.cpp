// Usage text: the five operations and their command file lines.
#include "app/usage.h"

#include <string>

#include "app/subcommands.h"

// The subcommand table is walked twice, once for the synopsis lines and once for the names with
// their summaries, so a new row shows up in both lists. The command file part further down is
// fixed text and has to be edited by hand.
void printUsage(std::ostream& out) {
  // "Usage:" and "  or:" lines: help2man makes the manual page's synopsis of them.
  bool first = true;
  for (const SubcommandInfo& subcommand : subcommandTable()) {
    // Both prefixes are seven characters wide, which keeps "manetstat" in one column; the fixed "
    // or:" lines below count on the same width.
    out << (first ? "Usage: " : "  or:  ") << "manetstat " << subcommand.synopsis << "\n";
    first = false;
  }
  out << "  or:  manetstat COMMANDFILE   (or no argument: the path is asked for)\n"
         "  or:  manetstat help | --help | --help-all | --version | --bash-completion\n"
         "\n";
  for (const SubcommandInfo& subcommand : subcommandTable()) {
    // Pads the name to 11 columns: a name of 7 characters gets 4 blanks. A name must not exceed 11
    // characters, since the subtraction is unsigned. An empty alias, not a null one, marks a
    // subcommand without a second name.
    out << "  " << subcommand.name << std::string(11 - std::string(subcommand.name).size(), ' ') << subcommand.summary
        << (subcommand.alias[0] != '\0' ? std::string(" (also ") + subcommand.alias + ")" : "") << "\n";
  }
  out << "Each subcommand's flags: manetstat SUBCOMMAND --help.\n"
         "\n"
         "The command file holds the operation on line 1, a path on line 2, then its values:\n"
         "  1  convert scenarios   path: scenario file or folder\n"
         "     refreshInterval transmissionRange analyse(true|false) extension(.txt|.xml|.imn)\n"
         "     mode(single|multiple) runTimeLimit areaLimitX areaLimitY\n"
         "  2  analyse one trace   path: the position trace in its \"<name> output\" folder\n"
         "     runTimeLimit(0 = whole trace) snapshot(true|false) [snapshotTime]\n"
         "  3  static analysis     path: scenario file or folder\n"
         "     DOT(true|false) rangeMetres extension mode(single|multiple)\n"
         "  4  summarise           path: folder of scenarios\n"
         "     line 3: pattern (regular expression); extension kind(Static|Dynamic) [runTime]\n"
         "  5  workbook            path: folder of scenarios\n"
         "     pattern kind(Static|Dynamic)\n"
         "\n"
         "Progress and errors go to out.put in the working directory. See README.md.\n";
}

void printVersion(std::ostream& out) { out << "manetstat " << MANETSTAT_VERSION << "\n"; }
