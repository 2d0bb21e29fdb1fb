// Tidy CSV: comma-separated, one header row, one observation per row. Numbers are the shortest
// text that reads back to the same double; an undefined value (not a number) is an empty field;
// a text that holds a comma, a quote or a line break is quoted as RFC 4180 says ("a ""b"", c").
// Every table the tool writes goes through csvField and csvNumber, and every table it reads
// through CsvReader.
#pragma once

#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"

inline std::string csvNumber(double value) {
  if (!std::isfinite(value)) return "";
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// A text field: as it is, or quoted (quotes doubled) when it holds a comma, a quote, a line break
// or blanks at either end.
std::string csvField(const std::string& text);

// Reads records one at a time: fields split at commas outside quotes, a quoted field may hold
// commas, doubled quotes and line breaks; blanks around an unquoted field are dropped; "\r\n"
// ends a line as "\n" does; a UTF-8 byte-order mark before the first field is dropped.
class CsvReader {
 public:
  explicit CsvReader(std::istream& in) : in_(in) {}
  // The next record, empty lines skipped; false at the end. line() is then the record's first line
  // (from 1).
  bool next(std::vector<std::string>& fields);
  int line() const { return line_; }
  // Whether the text ended inside a quoted field, or its last record had no line end.
  bool endedInQuotes() const { return inQuotes_; }
  bool lastLineEnded() const { return lastLineEnded_; }

 private:
  std::istream& in_;
  int line_ = 0;
  int nextLine_ = 1;
  bool first_ = true;
  bool inQuotes_ = false;
  bool lastLineEnded_ = true;
};

// A comma-separated table: its header's column names, then its rows' fields.
struct CsvTable {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;  // each row's first line in the text (the header is line 1)
};

// The table in text; blank lines are no rows.
CsvTable parseCsv(const std::string& text);

// Why the table in text is not whole, as a line of a message: its last line has no line end (a
// file cut short: the tool ends every line it writes), it ends inside quotes, or a row has another
// number of fields than the header (lines counted from 1, the header included). Empty optional
// when it is whole.
std::optional<std::string> cutProblem(const std::string& text);

enum class TableRead {
  Read,
  Missing,  // it cannot be opened, or has no header line
  Cut,      // see cutProblem
};

// Whose table is read: one the tool wrote (a last line without its end is a cut), or one a person
// or a spreadsheet wrote (a last line without its end is whole).
enum class TableSource { Tool, Person };

// The table in the file at path, when it is there and whole; how the read went, and for a cut
// table why (into *problem).
std::optional<CsvTable> readCsvTable(platform::FileSystem& files, const std::string& path, TableRead* read = nullptr,
                                     std::string* problem = nullptr, TableSource source = TableSource::Tool);
