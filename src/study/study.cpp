// Gathering every scenario's figures and averaging them per group and range.
#include "study/study.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "core/conversions.h"
#include "core/csv.h"
#include "core/file_names.h"
#include "core/number_text.h"
#include "core/radio_settings.h"
#include "core/run_log.h"
#include "platform/staged_files.h"
#include "scenario/csv_movement_reader.h"
#include "scenario/scenario_kind.h"
#include "plot/run_plot.h"
#include "plot/study_plots.h"
#include "topology/radio.h"
#include "summary/tidy_summary.h"

namespace {

// Collects the result tables of many analysed scenarios, averages them per group and writes
// study.csv with its plots. runStudy() first builds a Study from a name template or a manifest,
// which gives each scenario its factor values and replicate, then adds radio settings that differ
// and refuses groups that look wrongly formed. figuresOf() reads each scenario's samples.csv and
// scenario.csv; scenarios that lack a table or a range are left out and reported. studyTable()
// groups the rest, pooled() gathers single durations, gaps and delays for the plots, and
// writeStudy() puts table and plots in place together.
constexpr const char* kReplicate = "replicate";

// A factor's name: letters, digits and "_".
bool isFieldName(const std::string& name) {
  // The cast matters: isalnum() is undefined for negative values, which a plain char can hold for
  // bytes beyond ASCII.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The columns study.csv has besides the factors, and the manifest's own: no factor takes their names.
bool isReservedColumn(const std::string& name) {
  for (const char* column : {"range", "source", "figure", "mean", "sd", "count", "ci95", "scenario"}) {
    if (name == column) return true;
  }
  return isRadioColumn(name);  // the run's radio settings become factors of their own
}

struct StudyScenario {
  std::string name;
  std::vector<std::string> factors;  // values in the order of the study's factor names
  filenames::ScenarioFiles files;
  std::optional<std::string> replicate;  // its replicate field or column, when the study has one
};

// A group's key: its factor values (the replicate left out), the range, the source and the figure.
using GroupKey = std::vector<std::string>;

// Groups in the order of their values, numbers as numbers.
bool inGroupOrder(const GroupKey& a, const GroupKey& b) {
  // The first differing value decides. As numbers 5 comes before 20; as text it would be the other
  // way round.
  for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
    if (a[k] == b[k]) continue;
    const std::optional<double> x = wholeNumber(a[k]), y = wholeNumber(b[k]);
    // Texts that differ but read as the same number fall through to the text comparison, so two
    // different keys never count as equal. Numbers and text mixed in one column would give no
    // consistent order (9 before 10, 10 before 5a, 5a before 9); mixesNumbersAndText() refuses
    // such factors before anything is sorted.
    if (x && y && *x != *y) return *x < *y;
    return a[k] < b[k];
  }
  return a.size() < b.size();
}

// factorNames[k] names the value factors[k] of every scenario, so a name added later needs a value
// added to each scenario, as addRadioFactors() does.
struct Study {
  std::vector<std::string> factorNames;  // without the replicate
  // Place of {replicate} among the template's fields; npos without one, and in a study from a
  // manifest.
  size_t replicateIndex = std::string::npos;
  std::vector<StudyScenario> scenarios;
  std::string source;  // "--factors '<template>'" or the manifest's path, for messages
  bool hasReplicate = false;
};

constexpr const char* kOutputSuffix = " output";

// The folders a study reads: those given, or the one.
std::vector<std::string> foldersOf(const StudySettings& settings) {
  return settings.folders.empty() ? std::vector<std::string>{settings.folder} : settings.folders;
}

// A table beside the runs that is no movement (a stations file, an edges export) and was never
// analysed: not a scenario of the study (said in the run log).
bool isStrayTable(RunContext& context, const std::string& folder, const std::string& name, const std::string& extension) {
  if (extension != ".csv") return false;
  const std::string stem = name.substr(0, name.size() - extension.size());
  if (context.files.isDirectory(folder + stem + kOutputSuffix)) return false;
  const std::unique_ptr<std::istream> in = context.files.openForReading(folder + name);
  if (!in || hasMovementHeader(*in)) return false;
  context.runLog << folder << name << ": no movement table (its header names no time, id, x and y): not a scenario\n";
  return true;
}

// The scenarios of each folder by name (its stem), one per stem and folder: its scenario files,
// and the "<name> output" folders a run with --output left there.
std::multimap<std::string, filenames::ScenarioFiles> scenarioFilesIn(RunContext& context, const StudySettings& settings) {
  // A multimap, because the same stem may turn up in several folders; within one folder the set of
  // stems keeps it unique.
  std::multimap<std::string, filenames::ScenarioFiles> found;
  for (const std::string& given : foldersOf(settings)) {
    const std::string folder = filenames::folderPrefix(given, '/');
    std::set<std::string> stems;
    // A folder that cannot be listed counts as empty here, without a message of its own.
    std::vector<std::string> names = context.files.listDirectory(given, "*").value_or(std::vector<std::string>{});
    // The first name to claim a stem wins, so this second listing only adds stems that the first
    // did not give.
    for (const std::string& name : context.files.listFolders(given).value_or(std::vector<std::string>{})) names.push_back(name);
    for (const std::string& name : names) {
      const std::string extension = scenarioExtensionOf(name);
      std::optional<filenames::ScenarioFiles> files;
      // The name must be longer than the suffix, so a folder called just " output" gives no empty
      // stem. "line output" gives the stem "line".
      const bool results = name.size() > std::string(kOutputSuffix).size() &&
                           name.compare(name.size() - std::string(kOutputSuffix).size(), std::string::npos, kOutputSuffix) == 0;
      if (results && context.files.isDirectory(folder + name)) {
        const std::string stem = name.substr(0, name.size() - std::string(kOutputSuffix).size());
        // There may be no scenario file beside the results, so the fields are filled from the
        // folder's name.
        files = filenames::ScenarioFiles{};
        files->folder = folder;
        files->name = files->stem = stem;
        files->base = filenames::baseName(stem);
      } else if (kindOfExtension(extension) && name.find(filenames::kTraceSuffix) == std::string::npos) {
        files = filenames::scenarioFiles(folder, name, extension);
      }
      // A stem is claimed only once files is set, so an unrelated file does not block a scenario
      // of the same stem.
      if (!files || !stems.insert(files->stem).second) continue;
      // A single output root applies to a study of one folder; with several folders it is left
      // empty.
      files->outputRoot = settings.folders.size() > 1 ? "" : settings.outputRoot;
      found.emplace(files->stem, *files);
    }
  }
  return found;
}

// A scenario's name in messages: its stem, with its folder when the study reads several.
std::string nameOf(const StudySettings& settings, const filenames::ScenarioFiles& files) {
  return foldersOf(settings).size() > 1 ? files.folder + files.stem : files.stem;
}

std::optional<Study> studyOfTemplate(RunContext& context, const StudySettings& settings, std::string& problem) {
  const std::optional<std::vector<std::string>> fields = templateFields(settings.template_, problem);
  if (!fields) return std::nullopt;
  Study study;
  study.source = "--factors '" + settings.template_ + "'";
  for (size_t k = 0; k < fields->size(); ++k) {
    if ((*fields)[k] == kReplicate) study.replicateIndex = k;
    else study.factorNames.push_back((*fields)[k]);
  }
  study.hasReplicate = study.replicateIndex != std::string::npos;
  for (const auto& [stem, files] : scenarioFilesIn(context, settings)) {
    const std::optional<std::vector<std::string>> values = matchTemplate(settings.template_, stem);
    if (!values || isStrayTable(context, files.folder, files.name, scenarioExtensionOf(files.name))) continue;
    StudyScenario scenario{nameOf(settings, files), {}, files, std::nullopt};
    for (size_t k = 0; k < values->size(); ++k) {
      if (k != study.replicateIndex) scenario.factors.push_back((*values)[k]);
      if (k == study.replicateIndex) scenario.replicate = (*values)[k];
    }
    study.scenarios.push_back(std::move(scenario));
  }
  if (study.scenarios.empty()) problem = "--factors " + settings.template_ + " matches no scenario in " + settings.folder;
  return study.scenarios.empty() ? std::nullopt : std::optional<Study>(study);
}

// Stricter than the template: a listed scenario that is not found, or is listed twice, ends the
// study, while scenarios the manifest does not list are ignored.
std::optional<Study> studyOfManifest(RunContext& context, const StudySettings& settings, std::string& problem) {
  std::string cut;
  const std::optional<CsvTable> table = readCsvTable(context.files, settings.manifest, nullptr, &cut, TableSource::Person);
  if (!table) {
    problem = settings.manifest + ": " + (cut.empty() ? "cannot be read" : cut);
    return std::nullopt;
  }
  const auto scenarioColumn = std::find(table->columns.begin(), table->columns.end(), "scenario");
  if (scenarioColumn == table->columns.end()) {
    problem = settings.manifest + ": no column \"scenario\"";
    return std::nullopt;
  }
  Study study;
  study.source = settings.manifest;
  std::vector<size_t> factorColumns;
  const size_t named = static_cast<size_t>(scenarioColumn - table->columns.begin());
  const auto replicateColumn = std::find(table->columns.begin(), table->columns.end(), kReplicate);
  study.hasReplicate = replicateColumn != table->columns.end();
  for (size_t c = 0; c < table->columns.size(); ++c) {
    const std::string& column = table->columns[c];
    if (c == named || column == kReplicate) continue;
    // A factor named like a column of study.csv would give that table two columns of one name. A
    // second "scenario" column is caught here too, since only the first is passed over above.
    if (isReservedColumn(column) || std::count(table->columns.begin(), table->columns.end(), column) > 1) {
      problem = settings.manifest + ": the column \"" + column + "\" is " +
                (isReservedColumn(column) ? "a column of study.csv itself; name the factor otherwise" : "named twice");
      return std::nullopt;
    }
    study.factorNames.push_back(column);
    factorColumns.push_back(c);
  }
  const std::multimap<std::string, filenames::ScenarioFiles> files = scenarioFilesIn(context, settings);
  std::map<std::string, int> listedAt;  // scenario -> its line
  for (size_t row = 0; row < table->rows.size(); ++row) {
    const std::string& name = table->rows[row][named];
    const int line = table->lines[row];
    const auto found = files.find(name);
    if (found == files.end()) {
      problem = settings.manifest + ": line " + std::to_string(line) + ": no scenario " + name + " in " + settings.folder;
      return std::nullopt;
    }
    // emplace() leaves an existing entry alone, so at->second is still the first line when a name
    // comes again.
    if (const auto [at, added] = listedAt.emplace(name, line); !added) {
      problem = settings.manifest + ": " + name + " is listed twice, on lines " + std::to_string(at->second) + " and " +
                std::to_string(line);
      return std::nullopt;
    }
    // One row stands for the scenario of that name in each folder that has it, all with the row's
    // factors and replicate.
    const auto [first, last] = files.equal_range(name);
    for (auto at = first; at != last; ++at) {
      StudyScenario scenario{nameOf(settings, at->second), {}, at->second, std::nullopt};
      for (size_t c : factorColumns) scenario.factors.push_back(table->rows[row][c]);
      if (study.hasReplicate) scenario.replicate = table->rows[row][static_cast<size_t>(replicateColumn - table->columns.begin())];
      study.scenarios.push_back(std::move(scenario));
    }
  }
  if (study.scenarios.empty()) problem = settings.manifest + ": no scenario";
  return study.scenarios.empty() ? std::nullopt : std::optional<Study>(study);
}

// Per range and figure, the value of one scenario: its time mean of each samples.csv column, and
// each scenario.csv column.
using ScenarioFigures = std::map<std::pair<std::string, std::string>, std::map<std::string, double>>;  // (range, source)

// False when no sample of the table lies in the window (the scenario has no time mean there).
bool addSamples(const CsvTable& table, const StudySettings& settings, ScenarioFigures& figures) {
  // Column 0 is the range and column 1 the second; figures start at column 2. Each range and
  // figure keeps its own count, because a value may be undefined at some samples.
  std::map<std::string, std::map<std::string, std::pair<double, long long>>> sums;  // range -> figure -> sum, count
  bool any = false;
  for (const std::vector<std::string>& row : table.rows) {
    const std::optional<double> second = row.size() > 1 ? wholeNumber(row[1]) : std::nullopt;
    // Both ends belong to the window: from 10 to 20 takes the samples at 10 and at 20. A row
    // without a readable second is passed over.
    if (!second || (settings.from && *second < *settings.from) || (settings.to && *second > *settings.to)) continue;
    // Set before the figures are looked at: a sample in the window counts even if all its figures
    // are undefined.
    any = true;
    for (size_t c = 2; c < table.columns.size() && c < row.size(); ++c) {
      const std::optional<double> value = wholeNumber(row[c]);
      // An undefined value adds neither to the sum nor to the count: 2, undefined and 4 average to
      // 3, not 2.
      if (!value) continue;  // undefined at this sample
      auto& [sum, count] = sums[row[0]][table.columns[c]];
      sum += *value;
      ++count;
    }
  }
  // An entry exists only once a value was added to it, so the count divided by is at least 1.
  for (const auto& [range, columns] : sums) {
    for (const auto& [figure, total] : columns) figures[{range, "sample"}][figure] = total.first / static_cast<double>(total.second);
  }
  return any;
}

void addScenario(const CsvTable& table, ScenarioFigures& figures) {
  for (const std::vector<std::string>& row : table.rows) {
    // Column 0 is the range. One value is kept per range and figure, so a later row of the same
    // range would replace the earlier one.
    for (size_t c = 1; c < table.columns.size() && c < row.size(); ++c) {
      // Radio settings say how the scenario was analysed; addRadioFactors() turns them into
      // factors instead of averaging them.
      if (isRadioColumn(table.columns[c])) continue;
      if (const std::optional<double> value = wholeNumber(row[c])) figures[{row[0], "scenario"}][table.columns[c]] = *value;
    }
  }
}

// The scenario's figures; empty optional when a table is missing (named into problem).
std::optional<ScenarioFigures> figuresOf(RunContext& context, const StudyScenario& scenario, const StudySettings& settings,
                                         std::string& problem) {
  ScenarioFigures figures;
  // Both tables are required. The window of --from and --to acts on samples.csv alone; the figures
  // of scenario.csv are taken as they stand.
  for (const char* name : {filenames::kSamplesCsv, filenames::kScenarioCsv}) {
    const std::string path = scenario.files.statistics(name);
    const std::optional<CsvTable> table = readCsvTable(context.files, path);
    // With a single column there is room for the range but not for a figure, so such a table
    // counts as missing.
    if (!table || table->columns.size() < 2) {
      problem = scenario.name + ": no " + name + " (" + path + ")";
      return std::nullopt;
    }
    if (std::string(name) != filenames::kSamplesCsv) {
      addScenario(*table, figures);
    } else if (!addSamples(*table, settings, figures)) {
      problem = scenario.name + ": no sample from " + formatNumber(settings.from.value_or(0), 12) + " to " +
                (settings.to ? formatNumber(*settings.to, 12) + " s" : std::string("its end")) + " (" + path + ")";
      return std::nullopt;
    }
  }
  return figures;
}

// The study's table: per group, range, source and figure, over the scenarios of the group.
std::string studyTable(const Study& study, const std::vector<std::pair<const StudyScenario*, ScenarioFigures>>& read) {
  std::map<GroupKey, std::vector<double>> groups;
  std::vector<GroupKey> order;
  for (const auto& [scenario, figures] : read) {
    for (const auto& [rangeSource, values] : figures) {
      for (const auto& [figure, value] : values) {
        // The key is laid out like a row of the table: factor values, then range, source and
        // figure, so it can be printed field by field below. The replicate is not in it, which is
        // what brings replicates together.
        GroupKey key = scenario->factors;
        key.insert(key.end(), {rangeSource.first, rangeSource.second, figure});
        auto [at, added] = groups.try_emplace(key);
        // The map sorts its keys as plain text, so they are also kept in a list that
        // inGroupOrder() can sort.
        if (added) order.push_back(key);
        // A figure undefined for one scenario adds no value, so within a group the counts may
        // differ from figure to figure.
        at->second.push_back(value);
      }
    }
  }
  std::sort(order.begin(), order.end(), inGroupOrder);
  std::ostringstream out;
  for (const std::string& name : study.factorNames) out << csvField(name) << ',';
  out << "range,source,figure,mean,sd,count,ci95\n";
  for (const GroupKey& key : order) {
    for (const std::string& field : key) out << csvField(field) << ',';
    // Has to supply the last four columns of the header: mean, sd, count and ci95.
    out << meanFields(groups[key]) << '\n';
  }
  return out.str();
}

// "nodes 20, speed 2": a group's factors as words.
std::string groupLabel(const Study& study, const StudyScenario& scenario) {
  std::string label;
  for (size_t f = 0; f < study.factorNames.size(); ++f) {
    label += (label.empty() ? "" : ", ") + study.factorNames[f] + " " + scenario.factors[f];
  }
  return label;
}

// Per group and range, the uncensored values of column in each scenario's table (links.csv
// "duration", intercontacts.csv "gap"), and how many were censored.
std::vector<PooledValues> pooled(RunContext& context, const Study& study,
                                 const std::vector<std::pair<const StudyScenario*, ScenarioFigures>>& read, const char* table,
                                 const char* column, const char* weight = nullptr) {
  // Groups are found by label and range. sortKeys keeps the raw factor values beside them, because
  // a label such as "nodes 20" can no longer be compared as a number.
  std::map<std::pair<std::string, std::string>, PooledValues> groups;
  std::vector<std::pair<std::string, std::string>> order;
  std::map<std::pair<std::string, std::string>, GroupKey> sortKeys;  // the group's factors and range
  for (const auto& [scenario, figures] : read) {
    const std::optional<CsvTable> rows = readCsvTable(context.files, scenario->files.statistics(table));
    // Unlike samples.csv and scenario.csv this table is optional: a scenario without it adds
    // nothing to the pool.
    if (!rows) continue;
    const auto at = std::find(rows->columns.begin(), rows->columns.end(), column);
    const auto censoredAt = std::find(rows->columns.begin(), rows->columns.end(), "censored");
    if (at == rows->columns.end()) continue;
    const size_t value = static_cast<size_t>(at - rows->columns.begin());
    // Without such a column the index equals the number of columns, and the size check below then
    // treats a row of that length as uncensored.
    const size_t censored = static_cast<size_t>(censoredAt - rows->columns.begin());
    const auto weightAt = weight ? std::find(rows->columns.begin(), rows->columns.end(), weight) : rows->columns.end();
    const size_t counts = static_cast<size_t>(weightAt - rows->columns.begin());
    const std::string label = groupLabel(study, *scenario);
    for (const auto& row : rows->rows) {
      const std::pair<std::string, std::string> key{label, row.at(0)};
      auto [group, added] = groups.try_emplace(key, PooledValues{label, row.at(0), {}, 0, {}});
      if (added) {
        order.push_back(key);
        GroupKey sortKey = scenario->factors;
        sortKey.push_back(row.at(0));
        sortKeys[key] = sortKey;
      }
      // A censored interval is known only in part, so it is counted but its length is not pooled.
      if (censored < row.size() && row[censored] == "1") {
        ++group->second.censored;
      } else if (const std::optional<double> number = value < row.size() ? wholeNumber(row[value]) : std::nullopt) {
        group->second.values.push_back(*number);
        // Pushed together with its value so that both lists stay in step; a missing or unreadable
        // weight counts as 0.
        if (weight) group->second.weights.push_back(counts < row.size() ? wholeNumber(row[counts]).value_or(0) : 0);
      }
    }
  }
  // In the factors' order, as study.csv lists its groups.
  std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return inGroupOrder(sortKeys[a], sortKeys[b]); });
  std::vector<PooledValues> values;
  // order holds each key once, so no group is read again after it was moved from.
  for (const auto& key : order) values.push_back(std::move(groups[key]));
  return values;
}

// The radio settings each scenario was analysed with (its scenario.csv's first row) become factors
// where they differ among the scenarios, after the study's own; the seed never does (replicates
// draw with their own).
void addRadioFactors(RunContext& context, Study& study) {
  // A table written before disk runs stated their radio holds none of its columns: the disk's.
  std::map<std::string, std::string> disk;
  const std::vector<std::string> names = radioColumns(), diskValues = parseCsv(std::string(kRadioColumns) + "\n" + radioValues({}) + "\n").rows.front();
  for (size_t c = 0; c < names.size() && c < diskValues.size(); ++c) disk[names[c]] = diskValues[c];
  std::vector<std::map<std::string, std::string>> settings;
  for (const StudyScenario& scenario : study.scenarios) {
    std::map<std::string, std::string>& values = settings.emplace_back(disk);
    const std::optional<CsvTable> table = readCsvTable(context.files, scenario.files.statistics(filenames::kScenarioCsv));
    if (!table || table->rows.empty()) continue;
    for (size_t c = 0; c < table->columns.size() && c < table->rows.front().size(); ++c) {
      if (isRadioColumn(table->columns[c])) values[table->columns[c]] = table->rows.front()[c];
    }
  }
  for (const std::string& column : radioColumns()) {
    std::set<std::string> seen;
    for (const auto& values : settings) seen.insert(values.count(column) ? values.at(column) : "");
    const bool named = std::find(study.factorNames.begin(), study.factorNames.end(), column) != study.factorNames.end();
    if (column == "seed" || seen.size() < 2 || named) continue;
    study.factorNames.push_back(column);
    for (size_t k = 0; k < study.scenarios.size(); ++k) {
      study.scenarios[k].factors.push_back(settings[k].count(column) ? settings[k].at(column) : "");
    }
  }
}

// Two folders given that are one (after resolving them): every scenario in it would count twice.
std::optional<std::string> folderGivenTwice(const StudySettings& settings) {
  const std::vector<std::string> folders = foldersOf(settings);
  for (size_t a = 0; a < folders.size(); ++a) {
    for (size_t b = a + 1; b < folders.size(); ++b) {
      if (platform::normalPath(folders[a] + "/.") == platform::normalPath(folders[b] + "/.")) {
        return folders[a] + " and " + folders[b] + " are one folder: give it once";
      }
    }
  }
  return std::nullopt;
}

// One scenario twice: the same name with the same factors and replicate in two folders (a folder
// and its copy); its group would count it twice. Named into problem with both places.
bool countsTwice(const Study& study, std::string& problem) {
  std::map<std::tuple<std::string, std::vector<std::string>, std::optional<std::string>>, const StudyScenario*> seen;
  for (const StudyScenario& scenario : study.scenarios) {
    const auto [first, added] = seen.emplace(std::make_tuple(scenario.files.stem, scenario.factors, scenario.replicate), &scenario);
    if (added) continue;
    const auto place = [](const StudyScenario& one) { return platform::toNativePath(one.files.folder + one.files.stem); };
    problem = place(*first->second) + " and " + place(scenario) + " are one scenario with the same factors" +
              (scenario.replicate ? " and replicate" : "") + ": the study would count it twice (give each run's folder once)";
    return true;
  }
  return false;
}

void say(RunContext& context, const std::string& message) {
  context.console << "manetstat study: " << message << "\n";
  context.runLog << message << "\n";
}

// A factor that takes numbers for some scenarios and text for others: the template leaves a factor
// out, or a manifest's column is mistyped. An empty value is neither (a radio setting that does not
// count for a run, such as the disk's path loss exponent). Named into problem.
bool mixesNumbersAndText(const Study& study, std::string& problem) {
  for (size_t f = 0; f < study.factorNames.size(); ++f) {
    std::optional<std::string> number, text;
    for (const StudyScenario& scenario : study.scenarios) {
      if (scenario.factors[f].empty()) continue;
      (wholeNumber(scenario.factors[f]) ? number : text) = scenario.factors[f] + " (" + scenario.name + ")";
    }
    if (number && text) {
      problem = study.source + ": " + study.factorNames[f] + " takes numbers, as " + *number + ", and text, as " + *text +
                ": does the template leave a factor out?";
      return true;
    }
  }
  return false;
}

// The replicate's text without its last run of digits: "10-1" gives "10-", "7" gives "".
std::string withoutLastNumber(const std::string& text) {
  // Only digits at the very end go, so "7b" stays as it is.
  size_t end = text.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(0, end);
}

// Replicates of one group that differ in more than their number ("10-1" and "5-1"): what looked
// like one group's replicates are several groups. Named into problem.
bool pools(const Study& study, std::string& problem) {
  // Comparing each scenario with the first of its group is enough, since all must leave the same
  // text. Example: n{nodes}-{replicate} on n20-10-1 and n20-5-1 puts both under nodes 20, with
  // replicates that leave "10-" and "5-".
  std::map<std::vector<std::string>, const StudyScenario*> firstOf;
  for (const StudyScenario& scenario : study.scenarios) {
    if (!scenario.replicate) continue;
    const auto [first, added] = firstOf.emplace(scenario.factors, &scenario);
    if (added || withoutLastNumber(*first->second->replicate) == withoutLastNumber(*scenario.replicate)) continue;
    problem = study.source + ": the replicates " + *first->second->replicate + " (" + first->second->name + ") and " +
              *scenario.replicate + " (" + scenario.name + ") of one group differ in more than their number: does the template "
              "leave a factor out?";
    return true;
  }
  return false;
}

// "studied 30 scenarios in 6 groups at 2 ranges: 38 figures, 40 plots in sweep/study/ (0.4 s)"
std::string closingLine(const std::vector<std::pair<const StudyScenario*, ScenarioFigures>>& read,
                        size_t ranges, int plots, const std::string& folder, std::chrono::steady_clock::time_point started) {
  std::set<std::vector<std::string>> groups;
  std::set<std::pair<std::string, std::string>> figures;
  for (const auto& [scenario, values] : read) {
    groups.insert(scenario->factors);
    for (const auto& [rangeSource, columns] : values) {
      // A figure at two ranges counts once, but the same name from samples.csv and from
      // scenario.csv counts as two.
      for (const auto& [figure, value] : columns) figures.emplace(rangeSource.second, figure);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char time[32];
  std::snprintf(time, sizeof time, "%.1f s", seconds);
  const auto count = [](size_t n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  return "studied " + count(read.size(), "scenario", "scenarios") + " in " + count(groups.size(), "group", "groups") + " at " +
         count(ranges, "range", "ranges") + ": " + count(figures.size(), "figure", "figures") + ", " +
         count(static_cast<size_t>(plots), "plot", "plots") + " in " + folder + " (" + time + ")";
}

// Without a replicate every scenario is its own group: said, with the field meant when one is near.
void sayWithoutReplicate(RunContext& context, const Study& study) {
  std::optional<std::string> near;
  for (const std::string& name : study.factorNames) {
    // When several names fit, the last one is suggested.
    if (name.rfind("rep", 0) == 0 || name == "seed" || name == "run") near = name;
  }
  // A source that starts with "--" is taken as a template, any other as a manifest's path, and the
  // wording follows from that.
  say(context, "warning: " + study.source + " has no " + (study.source.rfind("--", 0) == 0 ? "{replicate} field" : "replicate column") +
                   ": every scenario is its own group (count 1)" +
                   (near ? "; name " + *near + " replicate to average over it" : ""));
}

// The study's table and plots as one set: the plots are drawn into a fresh folder, and it and
// "study.csv" replace the earlier ones together; when anything fails the earlier set stays. The
// plots drawn, or empty (said) on a failure.
std::optional<int> writeStudy(RunContext& context, const std::string& folder, const std::string& table,
                              const std::vector<Plot>& plots) {
  // The three names are siblings in one folder; the new set comes in by moving folders between
  // them.
  const std::string final = folder + "plots", fresh = final + platform::kTemporarySuffix, earlier = final + platform::kEarlierSuffix;
  context.files.removeTree(fresh);  // what an interrupted run left
  context.files.removeTree(earlier);
  const std::optional<int> drawn = drawPlots(context, context.console, "study", fresh, plots);
  // study.csv is only staged here and takes its place with commit(), after the plots have moved.
  platform::StagedFiles staged(context.files);
  if (std::ostream* out = staged.create(folder + "study.csv")) *out << table;
  const bool hadPlots = context.files.isDirectory(final);
  // The earlier plots are moved aside, not deleted, because the steps that follow may still fail.
  // If drawing failed, nothing is moved.
  bool placed = drawn && (!hadPlots || context.files.moveFolder(final, earlier));
  if (placed && !context.files.moveFolder(fresh, final)) {
    if (hadPlots) context.files.moveFolder(earlier, final);
    placed = false;
  }
  // commit() gives a path when it fails. The new plots are in place by then, so they are removed
  // and the earlier ones brought back, to match the study.csv that stayed.
  if (placed && staged.commit()) {
    context.files.removeTree(final);
    if (hadPlots) context.files.moveFolder(earlier, final);
    placed = false;
  }
  // Both helper folders are cleared whichever way it went: on failure the unused new plots, on
  // success the replaced earlier ones.
  context.files.removeTree(fresh);
  context.files.removeTree(earlier);
  if (!placed) {
    if (drawn) say(context, "Unable to write " + folder + "study.csv and its plots");
    return std::nullopt;
  }
  return drawn;
}

}  // namespace

std::optional<std::vector<std::string>> templateFields(const std::string& pattern, std::string& problem) {
  std::vector<std::string> fields;
  const std::string quoted = "--factors '" + pattern + "': ";
  for (size_t at = 0; at < pattern.size(); ++at) {
    // The closing brace of a proper field is jumped over below, so one met here has no opening
    // brace.
    if (pattern[at] == '}') {
      problem = quoted + "a \"}\" outside a field";
      return std::nullopt;
    }
    if (pattern[at] != '{') continue;
    const size_t end = pattern.find('}', at);
    const std::string name = pattern.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    // Also refuses {} and a brace within a field: {a{b} gives the name "a{b".
    if (end == std::string::npos || !isFieldName(name)) {
      problem = quoted + "a field is {name}, the name letters, digits and _ (not \"" + name + "\")";
      return std::nullopt;
    }
    if (std::find(fields.begin(), fields.end(), name) != fields.end()) {
      problem = quoted + "the field {" + name + "} is named twice";
      return std::nullopt;
    }
    if (isReservedColumn(name)) {
      problem = quoted + "{" + name + "} is a column of study.csv itself; name the factor otherwise";
      return std::nullopt;
    }
    fields.push_back(name);
    at = end;
  }
  if (fields.empty()) problem = "--factors " + pattern + " names no field (such as {nodes})";
  return fields.empty() ? std::nullopt : std::optional<std::vector<std::string>>(fields);
}

std::optional<std::vector<std::string>> matchTemplate(const std::string& pattern, const std::string& name) {
  // Literal text must match exactly; a field takes the shortest text up to the next literal (the
  // rest of the name for a last field), and never an empty one.
  std::vector<std::string> values;
  // p walks the template and n the name. Example: n{nodes}-r{replicate} on n20-r3. The field nodes
  // runs from position 1 to the "-r" at 3 and takes 20, the loop then matches "-r" letter by
  // letter, and replicate takes the rest, 3.
  size_t p = 0, n = 0;
  while (p < pattern.size()) {
    if (pattern[p] != '{') {
      if (n >= name.size() || name[n] != pattern[p]) return std::nullopt;
      ++p;
      ++n;
      continue;
    }
    const size_t close = pattern.find('}', p);
    if (close == std::string::npos) return std::nullopt;
    p = close + 1;
    const size_t literalEnd = pattern.find('{', p);
    const std::string literal = pattern.substr(p, literalEnd == std::string::npos ? std::string::npos : literalEnd - p);
    // Searching from n + 1 leaves the field at least one character. With no literal right behind
    // it a field takes all that is left, so adjacent fields such as {a}{b} never match.
    const size_t end = literal.empty() ? name.size() : name.find(literal, n + 1);
    if (end == std::string::npos || end <= n) return std::nullopt;
    values.push_back(name.substr(n, end - n));
    n = end;
  }
  // A field is not reconsidered once it has its text: {a}x on 1x2x takes 1, matches the x and is
  // refused here for the 2x left over.
  if (n != name.size()) return std::nullopt;
  return values;
}

Outcome runStudy(RunContext& context, const StudySettings& settings) {
  const auto started = std::chrono::steady_clock::now();
  openRunLog(context);
  if (settings.from && settings.to && *settings.from > *settings.to) {
    say(context, "--from " + formatNumber(*settings.from) + " is after --to " + formatNumber(*settings.to));
    return Outcome::Failed;
  }
  std::string problem = folderGivenTwice(settings).value_or("");
  if (!problem.empty()) {
    say(context, problem);
    return Outcome::Failed;
  }
  std::optional<Study> study =
      settings.manifest.empty() ? studyOfTemplate(context, settings, problem) : studyOfManifest(context, settings, problem);
  if (study) addRadioFactors(context, *study);
  if (!study || mixesNumbersAndText(*study, problem) || pools(*study, problem) || countsTwice(*study, problem)) {
    say(context, problem);
    return Outcome::Failed;
  }
  if (!study->hasReplicate) sayWithoutReplicate(context, *study);
  std::vector<std::pair<const StudyScenario*, ScenarioFigures>> read;
  std::vector<std::string> missing;
  std::set<std::string> ranges;
  for (const StudyScenario& scenario : study->scenarios) {
    std::optional<ScenarioFigures> figures = figuresOf(context, scenario, settings, problem);
    if (!figures) {
      missing.push_back(problem);
      continue;
    }
    for (const auto& [rangeSource, values] : *figures) ranges.insert(rangeSource.first);
    read.emplace_back(&scenario, std::move(*figures));
  }
  // Runs of recorded contacts (no range) and of movements measure different things.
  if (ranges.count("") && ranges.size() > 1) {
    std::string contacts;
    for (const auto& [scenario, figures] : read) {
      if (figures.count({"", "sample"})) contacts += (contacts.empty() ? "" : ", ") + scenario->name;
    }
    say(context, "the study mixes runs of recorded contacts (" + contacts + ") with runs of movements: study them apart");
    return Outcome::Failed;
  }
  // A scenario without a range the others have is left out of the study.
  for (auto it = read.begin(); it != read.end();) {
    std::set<std::string> own;
    for (const auto& [rangeSource, values] : it->second) own.insert(rangeSource.first);
    if (own == ranges) {
      ++it;
      continue;
    }
    std::string lacking;
    for (const std::string& range : ranges) {
      if (!own.count(range)) lacking += (lacking.empty() ? "" : ", ") + range;
    }
    missing.push_back(it->first->name + ": not analysed at " + lacking + " m");
    it = read.erase(it);
  }
  for (const std::string& line : missing) say(context, "left out: " + line);
  if (read.empty()) {
    say(context, "no scenario to study");
    return Outcome::Failed;
  }
  const std::string root = settings.outputRoot.empty() ? settings.folder : settings.outputRoot;
  const std::string folder = filenames::folderPrefix(root, '/') + "study/";
  context.files.makeDirectory(folder);
  const std::string table = studyTable(*study, read);
  const std::vector<Plot> plots =
      studyPlots(parseCsv(table), study->factorNames.size(),
                 pooled(context, *study, read, filenames::kLinksCsv, "duration"),
                 pooled(context, *study, read, filenames::kIntercontactsCsv, "gap"),
                 pooled(context, *study, read, filenames::kJourneyDelaysCsv, "delay", "reached"));
  const std::optional<int> drawn = writeStudy(context, folder, table, plots);
  if (!drawn) return Outcome::Failed;
  const std::string closing = closingLine(read, ranges.size(), *drawn, folder, started);
  context.runLog << closing << "\n";
  context.console << closing << "\n";
  if (missing.empty() || settings.allowMissing) return Outcome::Completed;
  logFailure(context, std::to_string(missing.size()) + (missing.size() == 1 ? " scenario was" : " scenarios were") +
                          " left out (first " + missing.front() + "): analyse it, or give --allow-missing to study without it\n");
  return Outcome::Failed;
}
