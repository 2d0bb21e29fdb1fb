// Reading the command file's head and each operation's values.
#include "app/command_file.h"

#include <strings.h>

#include <cmath>
#include <limits>

#include "core/lines.h"

// Keeps the pointer it is given, not a copy of the name, so names must outlive the reader; the
// callers here pass string literals. It overwrites without asking, and the first failure survives
// only because each caller checks missing_ beforehand.
void ValueReader::fail(const char* name, const std::string& why) {
  missing_ = name;
  problem_ = std::string("Invalid command file: ") + name + " " + why + "\n";
}

template <typename Value>
Value ValueReader::extract(const char* name) {
  Value value{};
  if (missing_ != nullptr) return value;
  if (!(in_ >> value)) {
    // A number too large for its type is read as the type's largest (or lowest) value.
    const bool tooLarge = value != Value{} && (value == std::numeric_limits<Value>::max() ||
                                               value == std::numeric_limits<Value>::lowest());
    // A failed numeric extraction stores zero for text and the type's limit for overflow: "abc" as
    // an int gives 0 and "missing or not a number", 99999999999 gives 2147483647 and "out of
    // range". std::string has no numeric limits, so a missing word takes the first message.
    fail(name, tooLarge ? "out of range" : "missing or not a number");
    return Value{};
  }
  return value;
}

double ValueReader::boundedNumber(const char* name, double limit) {
  const double value = number(name);
  // 3e9 fits a double, so number() accepts it and this check refuses it. The comparison is negated
  // so that NaN, which compares false, fails too.
  if (missing_ == nullptr && !(std::fabs(value) <= limit)) fail(name, "out of range");
  return missing_ == nullptr ? value : 0;
}

std::string ValueReader::choice(const char* name, const char* first, const char* second) {
  const std::string text = word(name);
  if (missing_ != nullptr) return first;
  if (::strcasecmp(text.c_str(), first) == 0) return first;
  if (::strcasecmp(text.c_str(), second) == 0) return second;
  fail(name, std::string("must be ") + first + " or " + second + ", not \"" + text + "\"");
  return first;
}

// choice() returns "true" when it fails, so missing_ must be tested after it, which && guarantees;
// a refused word such as "yes" then gives false.
bool ValueReader::flag(const char* name) { return choice(name, "true", "false") == "true" && missing_ == nullptr; }

std::string ValueReader::word(const char* name) { return extract<std::string>(name); }
double ValueReader::number(const char* name) { return extract<double>(name); }
int ValueReader::integer(const char* name) { return extract<int>(name); }

std::string ValueReader::line(const char* name) {
  std::string text;
  // Unlike >>, this skips no leading line end: after a word it would return the remainder of that
  // word's line.
  if (missing_ == nullptr && !readLine(in_, text)) fail(name, "missing or not a number");
  return text;
}

std::optional<CommandHead> readCommandHead(std::istream& in) {
  CommandHead head;
  if (!(in >> head.operation)) return std::nullopt;
  std::string rest;
  // Moves past the first line's end; without it readLine would return what follows the operation
  // word instead of the path.
  std::getline(in, rest);
  readLine(in, head.path);
  return head;
}

ConversionCommand readConversionCommand(ValueReader& values) {
  ConversionCommand command;
  constexpr double kIntLimit = std::numeric_limits<int>::max();
  // The order of the reads is the file format, and each name is what the user sees in the message.
  // A -1 passes the limit, which applies to the absolute value.
  command.refreshInterval = values.boundedNumber("refreshInterval", kIntLimit);
  command.transmissionRange = values.boundedNumber("transmissionRange", kIntLimit);
  command.analyse = values.flag("analyse word");
  command.extension = values.word("extension word");
  command.mode = values.choice("mode word", "single", "multiple");
  command.runTimeLimit = values.number("runTimeLimit");
  command.areaLimitX = values.integer("areaLimitX");
  command.areaLimitY = values.integer("areaLimitY");
  return command;
}

TraceCommand readTraceCommand(ValueReader& values) {
  TraceCommand command;
  command.runTimeLimit = values.integer("runTimeLimit");
  command.snapshotWanted = values.flag("snapshot word");
  if (command.snapshotWanted) command.snapshotTime = values.integer("snapshotTime");
  return command;
}

StaticCommand readStaticCommand(ValueReader& values) {
  StaticCommand command;
  command.dotWanted = values.flag("DOT word");
  command.rangeMetres = values.integer("rangeMetres");
  command.extension = values.word("extension word");
  command.mode = values.choice("mode word", "single", "multiple");
  return command;
}

SummaryCommand readSummaryCommand(ValueReader& values) {
  SummaryCommand command;
  command.scenarioPattern = values.line("scenarioPattern");
  command.extension = values.word("extension word");
  command.kind = values.choice("kind word", "Static", "Dynamic");
  // choice() returns its own spelling, so "dynamic" in the file still matches here. For "Static"
  // nothing more is read and the run time stays 0.
  if (command.kind == "Dynamic") command.requestedRunTime = values.number("requestedRunTime");
  return command;
}

WorkbookCommand readWorkbookCommand(ValueReader& values) {
  WorkbookCommand command;
  command.scenarioPattern = values.word("scenarioPattern");
  command.kind = values.choice("kind word", "Static", "Dynamic");
  return command;
}
