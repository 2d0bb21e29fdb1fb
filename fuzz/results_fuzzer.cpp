// A movement table end to end through what reads a run back: analysed with the radio options,
// stations, journeys (starts with nobody present included) and every contact format, its points
// spilled at a tiny budget; then its plans exported again by "contacts" and its playback page made.
//
// The input: its first line the options (words: radio, types, stations, shadowing, 3d, hop,
// sources), its second the stations' table (";" for line ends), the rest the movement table.
// Findings: a table whose rows are not as wide as its header, a plan line that is not a plan's, an
// HDTN plan or page data block that is no JSON, a page with script beyond its own, or an exported
// plan other than the run's.
#include "fuzz_input.h"

#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>
#include <re2/re2.h>

#include "app/cli.h"
#include "core/csv.h"

namespace {

class NoPrograms : public platform::Programs {
 public:
  platform::ProgramResult run(const std::vector<std::string>&, const std::string&) override { return {0, ""}; }
};

std::string lineOf(const std::string& text, size_t& at) {
  const size_t end = text.find('\n', at);
  const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  at = end == std::string::npos ? text.size() : end + 1;
  return line;
}

void require(bool holds) {
  if (!holds) std::abort();
}

void checkTable(platform::MemoryFileSystem& files, const std::string& path) {
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  if (!text) return;
  require(!cutProblem(*text));
  const CsvTable table = parseCsv(*text);
  for (const std::vector<std::string>& row : table.rows) require(row.size() == table.columns.size());
}

// Every line of a plan or an event list is a comment or one of the format's lines.
void checkLines(platform::MemoryFileSystem& files, const std::string& path, const RE2& line) {
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  if (!text) return;
  std::istringstream lines(*text);
  for (std::string one; std::getline(lines, one);) require(one.rfind("# ", 0) == 0 || RE2::FullMatch(one, line));
}

void checkHdtn(platform::MemoryFileSystem& files, const std::string& path) {
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  if (!text) return;
  const nlohmann::json plan = nlohmann::json::parse(*text, nullptr, false);
  require(!plan.is_discarded() && plan.contains("contacts") && plan["contacts"].is_array());
  for (const nlohmann::json& contact : plan["contacts"]) {
    for (const char* field : {"contact", "source", "dest", "startTime", "endTime", "rateBitsPerSec", "owlt"}) {
      require(contact.contains(field) && contact[field].is_number_integer());
    }
    require(contact["startTime"].get<long long>() < contact["endTime"].get<long long>());
  }
}

// The page holds its one script, whose data block is JSON.
void checkPage(const std::string& page) {
  const std::string open = "const D = ", close = ";\nconst $ = (id)";
  const size_t from = page.find(open), to = page.find(close);
  require(from != std::string::npos && to != std::string::npos && from < to);
  const std::string data = page.substr(from + open.size(), to - from - open.size());
  require(data.find('<') == std::string::npos);
  require(!nlohmann::json::parse(data, nullptr, false).is_discarded());
  size_t scripts = 0;
  for (size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1)) ++scripts;
  require(scripts == 1);
}

std::vector<std::string> flagsOf(const std::string& words) {
  // A journey start every 10 s: journeys cost starts times samples, and an input may last hours.
  std::vector<std::string> flags{"analyse", "in.csv", "--range", "50,200", "--journeys", "--journey-every", "10", "--contacts", "one,ion,hdtn,edges",
                                 "--owlt", "0.5", "--rate", "1000.5"};
  const auto has = [&](const char* word) { return words.find(word) != std::string::npos; };
  if (has("radio")) flags.insert(flags.end(), {"--equipped", "0.6"});
  if (has("types")) flags.insert(flags.end(), {"--range-by-type", "car=80,bus=150"});
  if (has("stations")) flags.insert(flags.end(), {"--stations", "st.csv"});
  if (has("shadowing")) flags.insert(flags.end(), {"--shadowing", "4"});
  if (has("3d")) flags.push_back("--3d");
  if (has("hop")) flags.insert(flags.end(), {"--journey-hops", "1"});
  if (has("sources")) flags.insert(flags.end(), {"--sources", "2"});
  if (has("radio") || has("shadowing") || has("sources")) flags.insert(flags.end(), {"--seed", "5"});
  return flags;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  size_t at = 0;
  const std::string words = lineOf(text, at);
  std::string stations = lineOf(text, at);
  for (char& c : stations) c = c == ';' ? '\n' : c;
  platform::MemoryFileSystem files;
  files.addFile("in.csv", text.substr(at));
  files.addFile("st.csv", stations);
  std::istringstream noInput;
  std::ostringstream console, errors;
  NoPrograms programs;
  RunContext context(files, noInput, console, programs);
  context.threads = 2;
  context.recordBudget = 5;
  context.spillBudget = 3;
  if (runSubcommand(context, console, errors, flagsOf(words)) != 0) return 0;
  const std::string folder = "in output/";
  for (const char* table : {"samples.csv", "links.csv", "nodes.csv", "scenario.csv", "intercontacts.csv", "journeys.csv",
                            "journey_delays.csv", "contacts_edges.csv", "contacts_ids.csv"}) {
    checkTable(files, folder + table);
  }
  static const RE2 ion(R"(a (contact \+\d+ \+\d+ \d+ \d+ \d+|range \+\d+ \+\d+ \d+ \d+ \d+))");
  static const RE2 one(R"([0-9.e+-]+ CONN \d+ \d+ (up|down))");
  checkLines(files, folder + "contacts_ion.txt", ion);
  checkLines(files, folder + "contacts_one.txt", one);
  checkHdtn(files, folder + "contacts_hdtn.json");
  // Exported again from the run's tables: the same plan and events.
  for (const auto& [format, file] : std::vector<std::pair<std::string, std::string>>{
           {"ion", "contacts_ion.txt"}, {"hdtn", "contacts_hdtn.json"}, {"one", "contacts_one.txt"}}) {
    std::ostringstream out, said;
    const std::vector<std::string> exported{"contacts", "in output", "--format", format, "--owlt", "0.5", "--rate", "1000.5", "--output", "x"};
    if (runSubcommand(context, out, said, exported) == 0) require(platform::readWholeFile(files, "x") == platform::readWholeFile(files, folder + file));
  }
  // Edges sampled again from the trace, by the disk at a range of the run.
  std::ostringstream edges, refused;
  if (runSubcommand(context, edges, refused, {"contacts", "in output", "--format", "edges", "--range", "200", "--output", "e.csv"}) == 0) {
    checkTable(files, "e.csv");
  }
  std::ostringstream out, said;
  if (runSubcommand(context, out, said, {"playback", "in output", "--output", "page.html"}) == 0) {
    checkPage(platform::readWholeFile(files, "page.html").value_or(""));
  }
  return 0;
}
