// The checks a flag's value passes, as CLI11 validators that say what a value must be, and the
// tool's words for a flag that is no flag of a subcommand or is given twice; the parse of a
// subcommand with flags of its own. Every subcommand's flags use them.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ranges.h"
#include "scenario/movement.h"

// The most seconds a trace block holds, and so the longest a run, a duration, a limit or an
// interval can be (the farthest a range and an area reach: core/ranges.h).
inline constexpr long long kMaxSeconds = kMaxSteps;

std::string wholeText(long long value);

// A flag value that must be a whole number from low to high (of unit); CLI11 names the flag before
// the message. A number written otherwise ("1e9", "250.0") is passed on in digits, so the flag's
// own type takes every value the check accepts.
CLI::Validator wholeIn(const std::string& unit, long long low, long long high);
// A range in metres from low (a millimetre) up to high: decimals allowed, as flag runs take them.
CLI::Validator metresFrom(double low, long long high);
// A flag value that must be a number above 0 and at most high (of unit).
CLI::Validator positiveUpTo(const std::string& unit, long long high);
// A flag value that must be a number above low (or from it, when it is included) up to high.
CLI::Validator numberIn(const std::string& what, double low, bool lowIncluded, double high);
// A flag value that must be a number of seconds from 0 to high.
CLI::Validator secondsFromZero(long long high);

// "--rang is not a flag of convert; did you mean --range?": the first argument that looks like a
// flag and is none of command's, with the nearest one; empty when every one is known.
std::optional<std::string> unknownFlagLine(const CLI::App& command, const std::string& name, const std::vector<std::string>& arguments);

// A flag given more times than it takes ("--range-by-type: At Most 1 required but received 2", as
// CLI11 says it) in the tool's words, without the whole help; empty for any other error.
std::optional<std::string> repeatedFlagLine(const CLI::ParseError& error);

// Parses the arguments of a command with its own flags (the command's name first), then checks
// them with check (which throws a CLI11 error); the exit status when the run ends there (help or a
// flag error).
std::optional<int> parseOwnCommand(CLI::App& app, const std::string& name, const std::vector<std::string>& arguments,
                                   std::ostream& out, std::ostream& errors, const std::function<void()>& check = [] {});
