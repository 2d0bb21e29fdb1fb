// A recorded contact trace of any form read and analysed whole, in memory: the first byte picks the
// form (low two bits), the interval and whether journeys and every contact format are written.
// A trace that reads must analyse (or be refused for its span), and every link period must last.
#include <sstream>

#include "core/csv.h"
#include "dynamic/analyse_contacts.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  const std::string text = inputText(data + 1, size - 1);
  ContactRunSettings settings;
  settings.path = "trace.dat";
  settings.form = static_cast<ContactForm>(choice & 3);
  const double intervals[] = {0, 1, 20, 7.5};
  if ((choice >> 2 & 3) != 0) settings.interval = intervals[choice >> 2 & 3];
  if (choice & 16) settings.journeys = JourneyRequest{60, (choice & 32) ? JourneyHops::One : JourneyHops::Component};
  if (choice & 64) settings.contacts = {ContactFormat::One, ContactFormat::Ion, ContactFormat::Hdtn, ContactFormat::Edges};
  if (choice & 128) settings.reading.kept = std::set<std::string>{"a", "b", "1", "2", "x", "y"};
  // Keep each input short: a trace spanning more samples than this is read but not replayed.
  std::istringstream in(text);
  InputProblem problem;
  const std::optional<ContactTrace> trace = readContactTrace(in, settings.form, settings.reading, problem);
  if (!trace) return 0;
  // Journeys cost their starts times the samples (a copy of each start's bits per sample): fewer.
  const double samples = (trace->last - trace->first) / contactInterval(settings, *trace);
  if (samples > 20000 || (settings.journeys && samples > 2000)) return 0;
  platform::MemoryFileSystem files;
  files.addFile(settings.path, text);
  std::istringstream noInput;
  std::ostringstream console;
  RunContext context(files, noInput, console);
  context.threads = 2;
  const Outcome outcome = analyseContacts(context, settings);
  if (outcome != Outcome::Completed) {
    if (!settings.journeys) abort();  // only a journey step that is no whole number of samples may refuse it
    return 0;
  }
  const std::optional<std::string> links = files.text("trace output/links.csv");
  if (!links) abort();
  const CsvTable table = parseCsv(*links);
  for (const auto& row : table.rows) {
    if (row.size() != 9 || !(std::stod(row[7]) > 0)) abort();
  }
  return 0;
}
