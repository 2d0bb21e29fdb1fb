// RFC 4180 fields, read and written.
#include "core/csv.h"

#include <sstream>

// Quotes single fields for writing and reads whole tables back. CsvReader::next goes through the
// stream character by character and keeps its quote state in a member, so a caller can still ask
// after the last record whether a quote stayed open. parseCsv collects the records without judging
// them; problemOf runs a second reader over the same text and reports the first fault.
// readCsvTable joins the two and hands out a table only when no fault was found. Blank ends are
// quoted here because next trims unquoted fields.
std::string csvField(const std::string& text) {
  const bool blankEnds = !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t');
  if (text.find_first_of(",\"\r\n") == std::string::npos && !blankEnds) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

namespace {

std::string withoutBlankEnds(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool CsvReader::next(std::vector<std::string>& fields) {
  fields.clear();
  std::string field;
  bool quoted = false;  // the field being read began with a quote
  bool any = false;     // a character of this record was read
  inQuotes_ = false;
  line_ = nextLine_;
  const auto endField = [&] {
    // Quotes decide the trimming: " a " in quotes keeps both blanks, without quotes it becomes a.
    fields.push_back(quoted ? field : withoutBlankEnds(field));
    field.clear();
    quoted = false;
  };
  for (int c; (c = in_.get()) != std::char_traits<char>::eof();) {
    if (first_) {  // a UTF-8 byte-order mark: EF BB BF
      first_ = false;
      // get() and peek() give bytes as 0 to 255, so they are compared as int before the cast to
      // char. When EF BB is not followed by BF, both bytes are already taken from the stream and
      // go into the field as data.
      if (c == 0xEF && in_.peek() == 0xBB) {
        in_.get();
        if (in_.peek() == 0xBF) {
          in_.get();
          continue;
        }
        field += static_cast<char>(0xEF);
        field += static_cast<char>(0xBB);
        any = true;
        continue;
      }
    }
    if (inQuotes_) {
      if (c == '"' && in_.peek() == '"') {
        in_.get();
        field += '"';
      } else if (c == '"') {
        inQuotes_ = false;
      } else {
        if (c == '\n') ++nextLine_;
        field += static_cast<char>(c);
      }
      continue;
    }
    if (c == '\r' && in_.peek() == '\n') continue;
    if (c == '\n') {
      ++nextLine_;
      // A line holding just "" also leaves field empty, but its quote has set any, so it counts as
      // a record with one empty field.
      if (!any && field.empty()) {  // a blank line
        line_ = nextLine_;
        continue;
      }
      endField();
      lastLineEnded_ = true;
      return true;
    }
    any = true;
    // A quote opens a quoted field only while nothing but blanks came before it, and those blanks
    // are dropped; in a"b the quote is an ordinary character.
    if (c == '"' && withoutBlankEnds(field).empty() && !quoted) {
      field.clear();
      quoted = inQuotes_ = true;
    } else if (c == ',') {
      endField();
    } else {
      field += static_cast<char>(c);
    }
  }
  // A last record without a line end is still returned: "a," gives a and an empty field, because
  // any is set.
  if (!any && field.empty() && !inQuotes_) return false;
  endField();
  lastLineEnded_ = false;
  return true;
}

CsvTable parseCsv(const std::string& text) {
  CsvTable table;
  std::istringstream in(text);
  CsvReader reader(in);
  std::vector<std::string> fields;
  if (reader.next(fields)) table.columns = fields;
  while (reader.next(fields)) {
    table.rows.push_back(fields);
    table.lines.push_back(reader.line());
  }
  return table;
}

namespace {

std::optional<std::string> problemOf(const std::string& text, TableSource source) {
  if (source == TableSource::Tool && !text.empty() && text.back() != '\n') return std::string("its last line has no line end");
  std::istringstream in(text);
  CsvReader reader(in);
  std::vector<std::string> fields;
  size_t header = 0;
  for (bool first = true; reader.next(fields); first = false) {
    // Tested before the field count, since an open quote swallows the following lines into one
    // field and the count would then hide the real cause.
    if (reader.endedInQuotes()) return "line " + std::to_string(reader.line()) + " opens a quote that never closes";
    if (first) header = fields.size();
    if (!first && fields.size() != header) {
      return "line " + std::to_string(reader.line()) + " has " + std::to_string(fields.size()) + " fields, the header " +
             std::to_string(header);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> cutProblem(const std::string& text) { return problemOf(text, TableSource::Tool); }

std::optional<CsvTable> readCsvTable(platform::FileSystem& files, const std::string& path, TableRead* read,
                                     std::string* problem, TableSource source) {
  TableRead ignored;
  TableRead& how = read ? *read : ignored;
  // Set before the first return, so an unreadable file and a text without records both report
  // Missing; *problem is written only for a cut.
  how = TableRead::Missing;
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  if (!text) return std::nullopt;
  CsvTable table = parseCsv(*text);
  if (table.columns.empty()) return std::nullopt;
  if (const std::optional<std::string> cut = problemOf(*text, source)) {
    how = TableRead::Cut;
    if (problem) *problem = *cut;
    return std::nullopt;
  }
  how = TableRead::Read;
  return table;
}
