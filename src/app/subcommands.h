// The subcommands, stated once: their names, aliases, synopses and what each does. The usage
// text, the manual page's synopsis (help2man reads the usage), completion and the nearest-word
// answer to a slip all read this table.
#pragma once

#include <string>
#include <vector>

// Which parser reads a subcommand's flags.
enum class FlagSet {
  Run,      // convert, analyse, static: the flags of a run
  Summary,  // summarise, workbook
  Plot,
  Study,
  Sweep,    // plan, gather: a run's subcommand and its flags
  Contacts,
  Playback,
};

struct SubcommandInfo {
  const char* name;
  const char* alias;     // "" without one
  const char* synopsis;  // after "manetstat "
  const char* summary;
  FlagSet flags;
};

const std::vector<SubcommandInfo>& subcommandTable();
// The row of a subcommand's name or alias; null for another word.
const SubcommandInfo* subcommandInfo(const std::string& word);
