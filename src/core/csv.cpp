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

std::optional<CsvTable> readCsvTable(platform::FileSystem& files, const std::string& path) {
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  if (!text) return std::nullopt;
  CsvTable table = parseCsv(*text);
  if (table.columns.empty()) return std::nullopt;
  return table;
}
