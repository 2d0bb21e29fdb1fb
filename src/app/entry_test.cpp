// The way in that the first argument chooses.
#include "app/entry.h"

#include <gtest/gtest.h>

#include "platform/memory_file_system.h"

// Runs chooseEntry over a table of argument lists against an in-memory file system holding one
// file and two folders, then checks the two forms of unknownSubcommandLine. Each row gives the
// expected way in and, where it matters, the subcommand or the suggestion. The rows share the file
// system, so a name added to it can change what another row means.
TEST(Entry, TheFirstArgumentChoosesTheWayIn) {
  platform::MemoryFileSystem files;
  files.addFile("command", "2\nt\n0 false\n");
  // This folder bears a subcommand's name: the row {"study", "runs"} shows that the subcommand
  // wins over it.
  files.addFolder("study");
  files.addFolder("runs");
  const struct {
    std::vector<std::string> arguments;
    Entry entry;
    std::string first;    // the subcommand as run
    std::string nearest;  // for an unknown word
  } cases[] = {
      {{}, Entry::Prompt, "", ""},
      {{"command"}, Entry::CommandFile, "", ""},            // an existing file without a dot
      {{"command", "more"}, Entry::Prompt, "", ""},         // a command file's rule
      {{"nothing.txt"}, Entry::CommandFile, "", ""},        // spelt like a path: named as missing
      {{"convert", "study"}, Entry::Subcommand, "convert", ""},
      {{"analyze", "t"}, Entry::Subcommand, "analyse", ""},
      {{"summarize", "study"}, Entry::Subcommand, "summarise", ""},
      {{"help"}, Entry::Overview, "", ""},
      {{"-h"}, Entry::Overview, "", ""},
      {{"--help"}, Entry::Overview, "", ""},
      {{"--version"}, Entry::Version, "", ""},
      {{"--help-all"}, Entry::AllHelp, "", ""},
      {{"--bash-completion"}, Entry::Completion, "", ""},
      {{"covert", "x"}, Entry::Unknown, "", "convert"},
      {{"analyse2"}, Entry::Unknown, "", "analyse"},
      {{"staitc"}, Entry::Unknown, "", "static"},
      {{"runs"}, Entry::Unknown, "", ""},                 // a folder is no command file
      {{"study", "runs"}, Entry::Subcommand, "study", ""},
      {{"frobnicate"}, Entry::Unknown, "", ""},
  };
  for (const auto& c : cases) {
    const EntryChoice choice = chooseEntry(files, c.arguments);
    // front() on an empty vector is undefined, and the first row has no arguments, so it gets a
    // label of its own.
    const std::string words = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(choice.entry, c.entry) << words;
    // The first argument is compared for subcommands alone, where "analyze" must come back as
    // "analyse".
    if (c.entry == Entry::Subcommand) {
      EXPECT_EQ(choice.arguments.front(), c.first) << words;
    }
    // An absent suggestion counts as "", so rows without one need no optional.
    EXPECT_EQ(choice.nearest.value_or(""), c.nearest) << words;
  }
  EXPECT_EQ(unknownSubcommandLine("covert", "convert"), "manetstat: unknown subcommand \"covert\"; did you mean \"convert\"?");
  EXPECT_EQ(unknownSubcommandLine("frobnicate", std::nullopt),
            "manetstat: unknown subcommand \"frobnicate\"; it is neither a command file nor one of convert analyse static "
            "summarise workbook plot study contacts playback plan gather (manetstat --help)");
}
