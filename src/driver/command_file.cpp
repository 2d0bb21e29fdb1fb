// Reading the command file's head and each operation's values.
#include "driver/command_file.h"

#include "driver/lines.h"

// Turns the whitespace-separated values after a command's head into one struct per operation. The
// read functions take values in the fixed order of the file, so reordering two calls shifts the
// values after them. The first read that fails stores its name in missing_; later reads then leave
// the stream alone and return zero or empty, which lets the functions run to their end without
// checks.
template <typename Value>
Value ValueReader::extract(const char* name) {
  Value value{};
  if (missing_ != nullptr) return value;
  if (!(in_ >> value)) {
    missing_ = name;
    // An overflowing number leaves the largest int in value, so a fresh zero is returned instead.
    return Value{};
  }
  return value;
}

std::string ValueReader::word(const char* name) { return extract<std::string>(name); }
double ValueReader::number(const char* name) { return extract<double>(name); }
int ValueReader::integer(const char* name) { return extract<int>(name); }

// Takes the rest of the current line, so it must start at a line's beginning: after word() it
// would get only that line's remainder.
std::string ValueReader::line(const char* name) {
  std::string text;
  if (missing_ == nullptr && !readLine(in_, text)) missing_ = name;
  return text;
}

// The getline drops what follows the operation word, so the path starts on its own line and may
// hold spaces.
std::optional<CommandHead> readCommandHead(std::istream& in) {
  CommandHead head;
  if (!(in >> head.operation)) return std::nullopt;
  std::string rest;
  std::getline(in, rest);
  readLine(in, head.path);
  return head;
}

ConversionCommand readConversionCommand(ValueReader& values) {
  ConversionCommand command;
  command.refreshInterval = values.number("refreshInterval");
  command.transmissionRange = values.number("transmissionRange");
  command.analyse = values.word("analyse word") == "true";
  command.extension = values.word("extension word");
  command.mode = values.word("mode word");
  command.runTimeLimit = values.number("runTimeLimit");
  command.areaLimitX = values.integer("areaLimitX");
  command.areaLimitY = values.integer("areaLimitY");
  return command;
}

TraceCommand readTraceCommand(ValueReader& values) {
  TraceCommand command;
  command.runTimeLimit = values.integer("runTimeLimit");
  command.snapshotWanted = values.word("snapshot word") == "true";
  // Only the exact word "true" is followed by a time; otherwise nothing more is consumed.
  if (command.snapshotWanted) command.snapshotTime = values.integer("snapshotTime");
  return command;
}

StaticCommand readStaticCommand(ValueReader& values) {
  StaticCommand command;
  command.dotWanted = values.word("DOT word") == "true";
  command.rangeMetres = values.integer("rangeMetres");
  command.extension = values.word("extension word");
  command.mode = values.word("mode word");
  return command;
}

SummaryCommand readSummaryCommand(ValueReader& values) {
  SummaryCommand command;
  command.scenarioPattern = values.line("scenarioPattern");
  command.extension = values.word("extension word");
  command.kind = values.word("kind word");
  if (command.kind == "Dynamic") command.requestedRunTime = values.number("requestedRunTime");
  return command;
}

WorkbookCommand readWorkbookCommand(ValueReader& values) {
  WorkbookCommand command;
  command.scenarioPattern = values.word("scenarioPattern");
  command.kind = values.word("kind word");
  return command;
}
