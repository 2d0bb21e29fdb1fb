// The study: the input's first line is a template, or "manifest" followed by a manifest table; the
// study runs over a small analysed folder in memory, and every row of study.csv must be as wide as
// its header.
#include "fuzz_input.h"

#include <cstdlib>

#include "core/csv.h"
#include "study/study.h"

namespace {

class NoPrograms : public platform::Programs {
 public:
  platform::ProgramResult run(const std::vector<std::string>&, const std::string&) override { return {0, ""}; }
};

void addScenario(platform::MemoryFileSystem& files, const std::string& name, const std::string& links) {
  files.addFile("s/" + name + ".txt", "");
  files.addFile("s/" + name + " output/samples.csv",
                "range,second,nodes,links,avg_neighbours\n250,0,2," + links + ",1\n250,1,2,,\n");
  files.addFile("s/" + name + " output/scenario.csv", "range,links_seen,mean_link_duration\n250,1,2\n");
  files.addFile("s/" + name + " output/links.csv",
                "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n250,0,1,\"a,b\",c,0,1,1,0\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  const size_t cut = text.find('\n');
  const std::string head = text.substr(0, cut);
  std::string problem;
  templateFields(head, problem);
  matchTemplate(head, "Run2-1");
  platform::MemoryFileSystem files;
  for (const char* name : {"Run2-1", "Run2-2", "Run3-1"}) addScenario(files, name, name[3] == '2' ? "1" : "0");
  StudySettings settings;
  settings.folder = "s";
  if (head == "manifest") {
    files.addFile("m.csv", cut == std::string::npos ? "" : text.substr(cut + 1));
    settings.manifest = "m.csv";
  } else {
    settings.template_ = head;
  }
  std::istringstream noInput;
  std::ostringstream console;
  NoPrograms programs;
  RunContext context(files, noInput, console, programs);
  runStudy(context, settings);
  if (const std::optional<std::string> study = files.text("s/study/study.csv")) {
    const CsvTable table = parseCsv(*study);
    for (const auto& row : table.rows) {
      if (row.size() != table.columns.size()) std::abort();
    }
  }
  return 0;
}
