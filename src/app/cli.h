// The second way in: subcommands with flags, for people who would rather not write a command
// file. Each builds the settings the command file would give and runs the same operation.
//
//   manetstat convert SCENARIO... [--interval 1] [--range 250] [--analyse] [--limit S]
//                     [--area X Y] [--duration S] [--kind ns2|opnet|core] [--jobs N] [--only NAME]
//   manetstat analyse TRACE... [--limit S] [--snapshot SECOND] [--jobs N]
//   manetstat static SCENARIO... [--range 250] [--dot] [--kind ns2|opnet|core] [--jobs N] [--only NAME]
//   manetstat summarise FOLDER --pattern REGEX (--dynamic STEPS | --static) [--kind ns2|opnet|core]
//   manetstat workbook FOLDER --pattern WORD (--dynamic | --static)
//   manetstat plan (convert|static) ...     one shell command per scenario, for a scheduler
//   manetstat gather (convert|static) ...   the jobs' run logs, and the jobs that failed
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/run_context.h"

// True when word names a subcommand.
bool isSubcommand(const std::string& word);

// Runs the subcommand that arguments (without the program name) begin with; its help goes to
// out. Returns the exit status: 0 done, 1 for a flag error (CLI11's message and the subcommand's
// usage on errors) or a failed operation. Ends with one line on errors saying what was done.
int runSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments);

// A run's subcommand (convert, analyse, static, summarise, workbook, read with the runs' flags), or
// a first word that is no subcommand (answered with the nearest one); and plan or gather. The
// subcommands table's entries for them.
int runRunSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments);
int runSweepSubcommand(RunContext& context, std::ostream& out, std::ostream& errors, const std::vector<std::string>& arguments);

// Every subcommand's help after the overview: the text the manual page is made from.
void printAllHelp(std::ostream& out);

// A bash completion script for the subcommands and their flags, from the flags themselves.
void printBashCompletion(std::ostream& out);
