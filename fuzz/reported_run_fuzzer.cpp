// An input end to end: read, written as a trace and analysed, in-process through the flag front
// end. The input's first line names the kind (csv, one, fcd, bonnmotion, ns2); for bonnmotion
// the next line is its parameters (";" between them), the rest the file. Every table it writes must
// have rows as wide as its header and no non-finite text where a number is due.
#include "fuzz_input.h"

#include <cstdlib>
#include <vector>

#include "app/cli.h"
#include "core/csv.h"
#include "platform/compressed.h"

namespace {

class NoPrograms : public platform::Programs {
 public:
  platform::ProgramResult run(const std::vector<std::string>&, const std::string&) override { return {0, ""}; }
};

std::string firstLine(const std::string& text, std::string& rest) {
  const size_t cut = text.find('\n');
  rest = cut == std::string::npos ? "" : text.substr(cut + 1);
  return text.substr(0, cut);
}

// Aborts (a finding) when a table written is not whole or holds "inf" or "nan" as a field.
void checkTable(platform::MemoryFileSystem& files, const std::string& path) {
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  if (!text) return;
  if (cutProblem(*text)) std::abort();
  const CsvTable table = parseCsv(*text);
  for (const std::vector<std::string>& row : table.rows) {
    if (row.size() != table.columns.size()) std::abort();
    for (const std::string& field : row) {
      if (field.find("inf") != std::string::npos || field.find("nan") != std::string::npos) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string rest;
  const std::string kind = firstLine(inputText(data, size), rest);
  const std::vector<std::pair<std::string, std::string>> names{
      {"csv", "in.csv"}, {"one", "in.txt"}, {"fcd", "in.xml"}, {"bonnmotion", "in.movements.gz"}, {"ns2", "in.txt"}};
  std::string name;
  for (const auto& [word, file] : names) {
    if (word == kind) name = file;
  }
  if (name.empty()) return 0;
  platform::MemoryFileSystem files;
  if (kind == "bonnmotion") {
    std::string movements;
    std::string parameters = firstLine(rest, movements);
    for (char& c : parameters) c = c == ';' ? '\n' : c;
    files.addFile("in.params", parameters);
    files.addFile(name, platform::gzip(movements));
  } else {
    files.addFile(name, rest);
  }
  std::istringstream noInput;
  std::ostringstream console, errors;
  NoPrograms programs;
  RunContext context(files, noInput, console, programs);
  context.threads = 2;
  runSubcommand(context, console, errors, {"convert", name, "--analyse", "--range", "50,200", "--jobs", "1"});
  for (const char* table : {"samples.csv", "links.csv", "nodes.csv", "scenario.csv", "intercontacts.csv"}) {
    checkTable(files, std::string("in output/") + table);
  }
  return 0;
}
