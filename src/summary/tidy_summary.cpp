// Reading the scenarios' tidy tables and writing their means with spread and confidence.
#include "summary/tidy_summary.h"

#include <algorithm>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <map>
#include <sstream>

#include "core/conversions.h"
#include "core/csv.h"
#include "topology/radio.h"
#include "core/file_names.h"
#include "core/radio_settings.h"
#include "core/run_log.h"

namespace {

// Values by (range, step) and figure, over the scenarios, in the order first seen.
struct Gathered {
  std::vector<std::string> figures;
  std::vector<std::pair<std::string, std::string>> keys;  // range, step
  std::map<std::pair<std::string, std::string>, std::map<std::string, std::vector<double>>> values;
};

// Adds the table's rows to the values; false when a range of a per-step table has no row for
// some step up to lastStep.
bool gather(const CsvTable& table, bool dynamic, long long lastStep, Gathered& into) {
  std::map<std::string, long long> stepOfRange;
  for (const std::vector<std::string>& row : table.rows) {
    const std::string range = row.empty() ? "" : row[0];
    const long long step = stepOfRange[range]++;
    if (dynamic && step > lastStep) continue;
    const auto key = std::make_pair(range, dynamic ? std::to_string(step) : std::string());
    if (into.values.find(key) == into.values.end()) into.keys.push_back(key);
    auto& figures = into.values[key];
    for (size_t c = dynamic ? 2 : 1; c < table.columns.size() && c < row.size(); ++c) {
      const std::string& name = table.columns[c];
      if (isRadioColumn(name)) continue;  // the run's radio: a setting, not a figure
      if (std::find(into.figures.begin(), into.figures.end(), name) == into.figures.end()) into.figures.push_back(name);
      std::vector<double>& values = figures[name];
      if (row[c].empty()) continue;  // undefined: counts nothing
      const std::optional<double> value = wholeNumber(row[c]);  // the tables write no nan or inf
      if (!value) throw BadConversion(row[c]);
      values.push_back(*value);
    }
  }
  for (const auto& [range, rows] : stepOfRange) {
    if (dynamic && rows <= lastStep) return false;
  }
  return !stepOfRange.empty();
}

}  // namespace

std::string meanFields(const std::vector<double>& values) {
  const double n = static_cast<double>(values.size());
  if (values.empty()) return ",,0,";
  double sum = 0;
  for (double value : values) sum += value;
  const double mean = sum / n;
  if (values.size() < 2) return csvNumber(mean) + ",,1,";
  double squares = 0;
  for (double value : values) squares += (value - mean) * (value - mean);
  const double sd = std::sqrt(squares / (n - 1));
  const boost::math::students_t t(n - 1);
  const double half = boost::math::quantile(t, 0.975) * sd / std::sqrt(n);
  return csvNumber(mean) + "," + csvNumber(sd) + "," + std::to_string(values.size()) + "," + csvNumber(half);
}

namespace {

enum class Gathering { Complete, NoTable, Refused };

// The table gathered: its name, and whether its rows are steps (up to lastStep) or whole scenarios.
struct TableRequest {
  const char* name;
  bool perStep = false;
  long long lastStep = 0;
};

// Gathers the table of every scenario. NoTable when a scenario has none or (logged) one holds a
// field that is not a number; Refused (logged as the failure) when one is cut short.
Gathering gatherAll(RunContext& context, const ScanResult& scan, const TableRequest& table, Gathered& gathered,
                    std::vector<std::string>* lacking = nullptr) {
  const char* name = table.name;
  const bool perStep = table.perStep;
  const long long lastStep = table.lastStep;
  // Scenarios analysed before the tidy tables have the text statistics files only.
  for (const ScenarioEntry& entry : scan.entries) {
    if (lacking && !context.files.pathExists(entry.files.statistics(name))) lacking->push_back(entry.baseName);
  }
  if (lacking && !lacking->empty()) return Gathering::NoTable;
  for (const ScenarioEntry& entry : scan.entries) {
    const std::string path = entry.files.statistics(name);
    TableRead read = TableRead::Missing;
    std::string problem;
    const std::optional<CsvTable> table = readCsvTable(context.files, path, &read, &problem);
    if (read == TableRead::Cut) {
      logFailure(context, "Table of " + entry.baseName + " is cut short (" + problem + "):\n" + path + "\n");
      return Gathering::Refused;
    }
    if (!table) return Gathering::NoTable;
    try {
      if (!gather(*table, perStep, lastStep, gathered)) {
        logFailure(context, "Table of " + entry.baseName + (perStep ? " does not reach step " + std::to_string(lastStep)
                                                                     : std::string(" has no row")) + ":\n" + path + "\n");
        return Gathering::Refused;
      }
    } catch (const BadConversion&) {  // a field that is not a number
      context.runLog << "Not a number in:\n" << path << "\n" << filenames::kSummaryCsv << " is not written\n";
      return Gathering::NoTable;
    }
  }
  return Gathering::Complete;
}

void writeRows(std::ostream& out, const std::string& kind, Gathered& gathered) {
  for (const auto& key : gathered.keys) {
    const auto& figures = gathered.values[key];
    for (const std::string& figure : gathered.figures) {
      const auto found = figures.find(figure);
      out << kind << ',' << key.first << ',' << key.second << ',' << figure << ','
          << meanFields(found == figures.end() ? std::vector<double>() : found->second) << '\n';
    }
  }
}

}  // namespace

TidySummary tidySummary(RunContext& context, const ScanResult& scan, AnalysisType type, long long lastStep, bool required) {
  const bool dynamic = type == AnalysisType::Dynamic;
  Gathered gathered;
  std::vector<std::string> lacking;
  const char* name = dynamic ? filenames::kSamplesCsv : filenames::kStaticCsv;
  const Gathering samples = gatherAll(context, scan, {name, dynamic, lastStep}, gathered, &lacking);
  if (!lacking.empty() && required) {
    std::string names;
    for (const std::string& base : lacking) names += (names.empty() ? "" : ", ") + base;
    logFailure(context, std::string("No ") + filenames::kSummaryCsv + ": without " + name + ": " + names +
                            " (analysed before the tidy tables; analyse them again)\n");
    return {std::nullopt, true};
  }
  if (samples != Gathering::Complete) return {std::nullopt, samples == Gathering::Refused};
  std::ostringstream out;
  out << "kind,range,step,figure,mean,sd,count,ci95\n";
  writeRows(out, analysisWord(type), gathered);
  // The figures of whole scenarios (link durations, movement), when every scenario has them.
  Gathered perScenario;
  const Gathering scenarios = dynamic ? gatherAll(context, scan, {filenames::kScenarioCsv}, perScenario) : Gathering::NoTable;
  if (scenarios == Gathering::Refused) return {std::nullopt, true};
  if (scenarios == Gathering::Complete) writeRows(out, "scenario", perScenario);
  return {out.str(), false};
}
