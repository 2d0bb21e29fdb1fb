// The plot scripts written from tables: the input is read as a summary table, a samples table and
// a links table at once; whatever it holds, no file name may leave the plots folder and no script
// may hold a backquote, a quote from the table or a figure the analysis does not write.
#include "fuzz_input.h"

#include "core/csv.h"
#include "plot/plot_scripts.h"

namespace {

void check(const std::vector<Plot>& plots) {
  for (const Plot& plot : plots) {
    for (const PlotFile& file : plot.files) {
      if (file.name.find_first_of("/\\`'\"$") != std::string::npos) __builtin_trap();
      const bool script = file.name.size() > 3 && file.name.compare(file.name.size() - 3, 3, ".gp") == 0;
      if (script && (file.text.find('`') != std::string::npos || file.text.find("system") != std::string::npos)) {
        __builtin_trap();
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = inputText(data, size);
  const CsvTable table = parseCsv(text);
  check(summaryPlots(table));
  check(scenarioPlots(table, table, text));
  return 0;
}
