// The subcommands with flags of their own, not a run's: plot, study, contacts and playback. Each
// reads its flags into its settings and runs its operation; the help and the completion read the
// same flags (add...Flags).
#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "plot/run_plot.h"
#include "study/study.h"

extern const char* const kPlotDescription;
extern const char* const kStudyDescription;
extern const char* const kContactsDescription;
extern const char* const kPlaybackDescription;

// What contacts' and playback's flags hold as given (their settings take what was given).
struct ContactFlags {
  std::string path, format, output;
  double rate = 125000, owlt = 1;
  int range = 0;
};
struct PlaybackFlags {
  std::string path, output;
  int range = 0;
  double from = 0, to = 0;
};

void addPlotFlags(CLI::App& app, PlotSettings& settings);
void addStudyFlags(CLI::App& app, StudySettings& settings);
void addContactsCommandFlags(CLI::App& app, ContactFlags& flags);
void addPlaybackFlags(CLI::App& app, PlaybackFlags& flags);

// Each runs its subcommand with its arguments (the subcommand's name first); the exit status.
int runPlotCommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments);
int runStudyCommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments);
int runContactsCommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments);
int runPlaybackCommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments);
