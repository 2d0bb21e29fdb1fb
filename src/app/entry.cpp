// Choosing the way in.
#include "app/entry.h"

#include <algorithm>

#include "app/subcommands.h"

namespace {

// Edits (insertions, deletions, substitutions, swaps of neighbours) from a to b.
size_t editDistance(const std::string& a, const std::string& b) {
  // d[i][j] is the number of edits from the first i characters of a to the first j of b; the extra
  // row and column stand for the empty prefix, reached by deletions or insertions alone.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Counts two swapped neighbours as one edit: "covnert" to "convert" costs 1 here, where two
      // substitutions would cost 2. The tests on i and j keep the unsigned indexes from going
      // below zero.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> nearestWord(const std::string& word, const std::vector<std::string>& words) {
  // The distance table grows with the word's length, so a very long argument is turned away before
  // any table is built.
  if (word.size() > 64) return std::nullopt;
  std::optional<std::string> nearest;
  size_t best = 3;  // more edits than this is another word
  for (const std::string& name : words) {
    const size_t distance = editDistance(word, name);
    // Strictly less, so a distance of 2 is accepted and 3 is not, and of two equally near names
    // the earlier one stays.
    if (distance < best) {
      best = distance;
      nearest = name;
    }
  }
  return nearest;
}

namespace {

std::optional<std::string> nearestSubcommand(const std::string& word) { return nearestWord(word, subcommandNames()); }

}  // namespace

const std::vector<std::string>& subcommandNames() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const SubcommandInfo& subcommand : subcommandTable()) all.push_back(subcommand.name);
    return all;
  }();
  return names;
}

std::optional<std::string> subcommandOf(const std::string& word) {
  for (const SubcommandInfo& subcommand : subcommandTable()) {
    // An empty alias means the subcommand has none; without that test an empty argument would
    // match it.
    if (word == subcommand.name || (subcommand.alias[0] != '\0' && word == subcommand.alias)) return subcommand.name;
  }
  return std::nullopt;
}

// The order of the tests decides: fixed words and subcommands come before files, so a command file
// named "convert" is reached only by a path spelling such as "./convert".
EntryChoice chooseEntry(platform::FileSystem& files, const std::vector<std::string>& arguments) {
  EntryChoice choice;
  if (arguments.empty()) return choice;
  const std::string& first = arguments.front();
  if (first == "help" || first == "-h" || first == "--help") {
    choice.entry = Entry::Overview;
    return choice;
  }
  if (first == "--version" || first == "--help-all" || first == "--bash-completion") {
    choice.entry = first == "--version" ? Entry::Version : first == "--help-all" ? Entry::AllHelp : Entry::Completion;
    return choice;
  }
  if (const std::optional<std::string> subcommand = subcommandOf(first)) {
    choice.entry = Entry::Subcommand;
    choice.arguments = arguments;
    // Only the first word is replaced, so later code sees one spelling per subcommand; the flags
    // after it are passed on unchanged.
    choice.arguments.front() = *subcommand;
    return choice;
  }
  // A word spelt like a path is a command file, as the design has it, whether or not it exists:
  // a missing one is then named as such.
  const bool pathLike = first.find_first_of("./\\") != std::string::npos;
  // An existing file needs no path character. An existing directory with a plain name is not taken
  // as a command file and falls through to Unknown, while "runs/" counts as a path.
  if ((files.pathExists(first) && !files.isDirectory(first)) || pathLike) {
    choice.entry = arguments.size() == 1 ? Entry::CommandFile : Entry::Prompt;
    return choice;
  }
  choice.entry = Entry::Unknown;
  choice.nearest = nearestSubcommand(first);
  return choice;
}

std::string unknownSubcommandLine(const std::string& word, const std::optional<std::string>& nearest) {
  std::string line = "manetstat: unknown subcommand \"" + word + "\"";
  // A close match replaces the list of subcommands; the list is given only when nothing is near.
  if (nearest) return line + "; did you mean \"" + *nearest + "\"?";
  line += "; it is neither a command file nor one of";
  for (const std::string& name : subcommandNames()) line += " " + name;
  return line + " (manetstat --help)";
}
