// The command file: operation word on line 1, the path on line 2, then the operation's values.
//
//   1 | refreshInterval transmissionRange analyse extension mode runTimeLimit areaLimitX areaLimitY
//   2 | runTimeLimit snapshot [snapshotTime when snapshot is "true"]
//   3 | DOT rangeMetres extension mode
//   4 | line 3 whole: scenarioPattern; extension kind [requestedRunTime when kind is "Dynamic"]
//   5 | scenarioPattern kind
//
// Values are whitespace-separated words and numbers, one per line or several on a line.
#pragma once

#include <istream>
#include <optional>
#include <string>

// Reads the values of one operation in order. The first value that is missing, not a number or
// not one of its words is remembered by its name with the message that says why; reads after it
// return defaults, so the caller checks missing() once.
class ValueReader {
 public:
  explicit ValueReader(std::istream& in) : in_(in) {}

  std::string word(const char* name);
  double number(const char* name);
  // A number whose size may not pass limit (the trace and the analysis hold it in an int).
  double boundedNumber(const char* name, double limit);
  int integer(const char* name);
  std::string line(const char* name);  // the next whole line, carriage return removed
  // A word that must be first or second, compared without regard to case; returns the one it
  // is, spelled as given here ("first" on failure).
  std::string choice(const char* name, const char* first, const char* second);
  // choice(name, "true", "false") == "true".
  bool flag(const char* name);

  const char* missing() const { return missing_; }
  // The message for missing(): "Invalid command file: <name> ..." and a line end.
  const std::string& problem() const { return problem_; }

 private:
  template <typename Value>
  Value extract(const char* name);
  void fail(const char* name, const std::string& why);

  std::istream& in_;
  const char* missing_ = nullptr;
  std::string problem_;
};

// Operation word and path: the first word of the file (blank lines skipped), the rest of its line
// discarded, and the whole next line. Empty optional when the file holds no word.
struct CommandHead {
  std::string operation;
  std::string path;
};
std::optional<CommandHead> readCommandHead(std::istream& in);

struct ConversionCommand {
  double refreshInterval = 0;
  double transmissionRange = 0;
  bool analyse = false;
  std::string extension;
  std::string mode;
  double runTimeLimit = 0;
  int areaLimitX = 0;
  int areaLimitY = 0;
};
struct TraceCommand {
  int runTimeLimit = 0;
  bool snapshotWanted = false;
  int snapshotTime = 0;
};
struct StaticCommand {
  bool dotWanted = false;
  int rangeMetres = 0;
  std::string extension;
  std::string mode;
};
struct SummaryCommand {
  std::string scenarioPattern;
  std::string extension;
  std::string kind;
  double requestedRunTime = 0;
};
struct WorkbookCommand {
  std::string scenarioPattern;
  std::string kind;
};

ConversionCommand readConversionCommand(ValueReader& values);
TraceCommand readTraceCommand(ValueReader& values);
StaticCommand readStaticCommand(ValueReader& values);
SummaryCommand readSummaryCommand(ValueReader& values);
WorkbookCommand readWorkbookCommand(ValueReader& values);
