// How the first argument decides the way in: a command file (or its prompt), a
// subcommand with flags, the overview, or a mistake with the nearest subcommand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"

enum class Entry {
  Prompt,       // no argument, or a command file followed by more: the design asks for the path
  CommandFile,  // one argument that names an existing file, or is spelt like a path
  Subcommand,   // a subcommand (or an alias) and its flags
  Overview,     // help, -h, --help
  AllHelp,      // --help-all: every subcommand's help (the manual page's text)
  Completion,   // --bash-completion: the completion script
  Version,      // --version
  Unknown,      // neither a file (nor a path) nor a subcommand
};

struct EntryChoice {
  Entry entry = Entry::Prompt;
  std::vector<std::string> arguments;  // for a subcommand: with its alias spelt as the subcommand
  std::optional<std::string> nearest;  // for Unknown: the subcommand it is nearest to, when close
};

// The word of words that word is a slip of (at most two edits away, the nearest); empty optional
// when none is.
std::optional<std::string> nearestWord(const std::string& word, const std::vector<std::string>& words);

// The subcommands, in the order the overview lists them.
const std::vector<std::string>& subcommandNames();

// The subcommand a word names, its aliases ("analyze", "summarize") spelt as the subcommand;
// empty optional for any other word.
std::optional<std::string> subcommandOf(const std::string& word);

// The way in that arguments (without the program name) take.
EntryChoice chooseEntry(platform::FileSystem& files, const std::vector<std::string>& arguments);

// The line that answers an unknown first word: `manetstat: unknown subcommand "covert"; did you
// mean "convert"?`, or the list of subcommands when none is close.
std::string unknownSubcommandLine(const std::string& word, const std::optional<std::string>& nearest);
