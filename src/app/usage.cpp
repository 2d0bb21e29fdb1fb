// Usage text: the five operations and their command file lines.
#include "app/usage.h"

void printUsage(std::ostream& out) {
  out << "Usage: manetstat COMMANDFILE   (or no argument: the path is asked for)\n"
         "       manetstat convert|analyse|static|summarise|workbook ...   (see manetstat <subcommand> --help;\n"
         "                 analyze and summarize are the same subcommands)\n"
         "       manetstat plan|gather convert|static ...   (a sweep as one job per scenario)\n"
         "       manetstat plot PATH [--snapshot] [--range METRES]   (pictures of tables and snapshots)\n"
         "       manetstat study FOLDER (--factors TEMPLATE | --manifest CSV) [--from S] [--to E]   (figures per factor)\n"
         "       manetstat help | --help | --help-all | --version | --bash-completion\n"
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
