// The subcommands, stated once: their names, aliases, synopses, what each does and the function
// that runs it. The usage text, the manual page's synopsis (help2man reads the usage), completion,
// the nearest-word answer to a slip and the dispatch all read this table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/run_context.h"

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

// Runs a subcommand with its arguments (its name first); the exit status.
using SubcommandEntry = int (*)(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments);

struct SubcommandInfo {
  const char* name;
  const char* alias;     // "" without one
  const char* synopsis;  // after "manetstat "
  const char* summary;
  FlagSet flags;
  SubcommandEntry run;
};

const std::vector<SubcommandInfo>& subcommandTable();
// The row of a subcommand's name or alias; null for another word.
const SubcommandInfo* subcommandInfo(const std::string& word);
