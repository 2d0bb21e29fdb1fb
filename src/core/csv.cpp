// Reading the tidy tables back.
#include "core/csv.h"

#include <sstream>

#include "core/lines.h"

CsvTable parseCsv(const std::string& text) {
  CsvTable table;
  std::istringstream in(text);
  std::string line;
  if (readLine(in, line)) table.columns = splitFields(line, ',');
  while (readLine(in, line)) {
    if (!line.empty()) table.rows.push_back(splitFields(line, ','));
  }
  return table;
}

std::optional<std::string> cutProblem(const std::string& text) {
  if (!text.empty() && text.back() != '\n') return std::string("its last line has no line end");
  std::istringstream in(text);
  std::string line;
  size_t header = 0;
  for (size_t number = 1; readLine(in, line); ++number) {
    const size_t fields = splitFields(line, ',').size();
    if (number == 1) header = fields;
    if (number > 1 && !line.empty() && fields != header) {
      return "line " + std::to_string(number) + " has " + std::to_string(fields) + " fields, the header " +
             std::to_string(header);
    }
  }
  return std::nullopt;
}

std::optional<CsvTable> readCsvTable(platform::FileSystem& files, const std::string& path, TableRead* read,
                                     std::string* problem) {
  TableRead ignored;
  TableRead& how = read ? *read : ignored;
  how = TableRead::Missing;
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  if (!text) return std::nullopt;
  CsvTable table = parseCsv(*text);
  if (table.columns.empty()) return std::nullopt;
  if (const std::optional<std::string> cut = cutProblem(*text)) {
    how = TableRead::Cut;
    if (problem) *problem = *cut;
    return std::nullopt;
  }
  how = TableRead::Read;
  return table;
}
