// The subcommands, stated once: their names, aliases, synopses and what each does. The usage
// text, the manual page's synopsis (help2man reads the usage), completion and the nearest-word
// answer to a slip all read this table.
#pragma once

#include <string>
#include <vector>

struct SubcommandInfo {
  const char* name;
  const char* alias;     // "" without one
  const char* synopsis;  // after "manetstat "
  const char* summary;
  bool runsScenarios;    // convert, analyse and static: the flags of a run
};

const std::vector<SubcommandInfo>& subcommandTable();
