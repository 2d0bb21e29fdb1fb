// Opening and closing the statistics files together.
#include "dynamic/statistics_files.h"

#include <algorithm>

#include "core/file_names.h"
#include "core/lines.h"
#include "platform/filesystem.h"
#include "topology/figure_columns.h"

// Ties each statistics file to one number, which is its enum value, its place in the table of
// names and its slot in streams_; contact files take the numbers from FirstContactFile on, one per
// row of contactFormatTable(). open() fills the slots with temporaries, or with a stream that
// drops what it is given, so writers need not know which files were asked for. close() then puts
// the statistics files in place and, after them, those of stage(). A view from tablesOnly()
// borrows the slots of the object that made it.
StatisticsFile contactsFile(ContactFormat format) {
  const std::vector<ContactFormatRow>& table = contactFormatTable();
  // Stops at the last row, so a format that is not in the table gets that row's file and never a
  // number past the end.
  size_t index = 0;
  while (index + 1 < table.size() && table[index].format != format) ++index;
  return static_cast<StatisticsFile>(static_cast<size_t>(StatisticsFile::FirstContactFile) + index);
}

// The ids are added once however many formats are asked for, and not at all without one. Order and
// repeats do not matter to open(), which only looks files up in the list.
std::vector<StatisticsFile> optionalFilesOf(bool journeys, const std::vector<ContactFormat>& contacts) {
  std::vector<StatisticsFile> files;
  if (journeys) files.insert(files.end(), {StatisticsFile::JourneysCsv, StatisticsFile::JourneyDelaysCsv});
  for (ContactFormat format : contacts) files.push_back(contactsFile(format));
  if (!contacts.empty()) files.push_back(StatisticsFile::ContactIds);
  return files;
}

// The enum counts from 0, so FirstContactFile is itself the number of files before the contact
// files.
size_t statisticsFileCount() { return static_cast<size_t>(StatisticsFile::FirstContactFile) + contactFormatTable().size(); }

const char* statisticsFileName(StatisticsFile file) {
  using namespace filenames;
  const size_t at = static_cast<size_t>(file);
  constexpr size_t kNamed = static_cast<size_t>(StatisticsFile::FirstContactFile);
  // Number 25 is row 2 of the format table, as 23 files have names of their own.
  if (at >= kNamed) return contactFormatTable()[at - kNamed].fileName;
  // In the enum's order: a new enumerator needs its name at the same place, or the later files
  // take each other's names and the last is left null.
  static constexpr const char* kNames[kNamed] = {
      kAverageNeighbours, kMostNeighbours,        kAveragePathLength,
      kDiameter,          kComponents,            kNodeCentrality,
      kLinks,             kCoverage,              kNeighbourhoodInstability,
      kAverageInstability, kClusteringCoefficient, kAverageClustering,
      kSurfaceGraph,      kPredictability,        kSamplesCsv,
      kNodesCsv,          kCoverageCsv,           kLinksCsv,
      kScenarioCsv,       kIntercontactsCsv,      kJourneysCsv,            kJourneyDelaysCsv,
      kContactIds,
  };
  return kNames[at];
}

std::optional<std::string> runFileProblem(platform::FileSystem& files, const std::string& folder, const std::string& trace,
                                          const std::string& path) {
  const std::string normal = platform::normalPath(path);
  // Names are appended to folder as it stands, so folder has to end in a separator. Both sides are
  // normalised, so another spelling of the same path still matches.
  const auto is = [&](const std::string& name) { return platform::normalPath(folder + name) == normal; };
  bool own = !trace.empty() && platform::normalPath(trace) == normal;
  // Without a folder there are no run files to compare with, only the trace.
  if (folder.empty()) return own ? std::optional<std::string>(platform::toNativePath(path) + " is the run's trace; name another file") : std::nullopt;
  for (const char* name : {filenames::kRunTime, filenames::kNodeIds, filenames::kNodeTypes}) own = own || is(name);
  // Ends before ContactIds, which leaves the contact files writable. The journey tables are
  // refused even when the run did not ask for them.
  for (size_t k = 0; k < static_cast<size_t>(StatisticsFile::ContactIds); ++k) own = own || is(statisticsFileName(static_cast<StatisticsFile>(k)));
  const std::string name = filenames::baseName(path);
  // Equal only when path lies directly in folder: a graphViz_ file in a subfolder is not the
  // run's.
  const std::string inFolder = platform::normalPath(folder + name);
  own = own || (inFolder == normal && name.rfind("graphViz_", 0) == 0);
  if (own) return platform::toNativePath(path) + " is one of the run's own files; name another file";
  // The scenario beside "<stem> output/": "<stem>.<extension>".
  std::string bare = folder;
  while (!bare.empty() && bare.back() == '/') bare.pop_back();
  // For "runs/s output/" the scenario is "runs/s", its stem "s", and beside is "runs/" plus the
  // name asked for. "runs/s.txt" is then refused if it exists; a new file of that name may be
  // written.
  const std::optional<std::string> scenario = filenames::withoutExtension(bare, filenames::kOutputFolderSuffix);
  if (!scenario || scenario->empty()) return std::nullopt;
  const std::string stem = filenames::baseName(*scenario);
  const std::string beside = platform::normalPath(scenario->substr(0, scenario->size() - stem.size()) + name);
  if (beside == normal && name.rfind(stem + ".", 0) == 0 && files.pathExists(path)) {
    return platform::toNativePath(path) + " is the scenario this run was made from; name another file";
  }
  return std::nullopt;
}

std::vector<std::string> samplesColumns() {
  return splitFields(std::string("range,second,") + kFigureColumns + "," + kSampleColumnsAfterFigures, ',');
}

// Tables and files with a value per node also reach the default, so its answer means something
// only for the per-step files.
StepFileLayout stepFileLayout(StatisticsFile file) {
  switch (file) {
    case StatisticsFile::AveragePathLength:  // t, hops, metres
    case StatisticsFile::Diameter:           // t, hops, metres
    case StatisticsFile::Links:              // t, added, broken
      return {1, 2};
    case StatisticsFile::AverageInstability:  // t - 9, t, the average
      return {2, 1};
    default:  // t, the value
      return {1, 1};
  }
}

// Needs an object made with a file system: a view has no staged_ to create files in.
std::optional<std::string> StatisticsFiles::open(const std::string& folder, const std::vector<StatisticsFile>& optional, bool placed) {
  nowhere_ = std::make_shared<std::ostream>(nullptr);
  for (size_t k = 0; k < streams_.size(); ++k) {
    const StatisticsFile file = static_cast<StatisticsFile>(k);
    const bool asked = std::find(optional.begin(), optional.end(), file) != optional.end();
    // Everything before SamplesCsv in the enum is a text file, so a text file added after it would
    // be created for runs without places too.
    const bool ofPlaces = k < static_cast<size_t>(StatisticsFile::SamplesCsv) || file == StatisticsFile::CoverageCsv;
    if ((k >= static_cast<size_t>(kFirstOptionalFile) && !asked) || (!placed && ofPlaces)) {
      streams_[k] = nowhere_.get();
      continue;
    }
    const std::string path =
        filenames::statisticsFile(folder, statisticsFileName(static_cast<StatisticsFile>(k)));
    streams_[k] = staged_->create(path);
    // Slot k is null from here on, so nothing may be written through this object once a path is
    // returned.
    if (streams_[k] == nullptr) {
      staged_->discard();
      return path;
    }
  }
  return std::nullopt;
}

// A view has no beside_ and answers as if the file could not be created.
std::ostream* StatisticsFiles::stage(const std::string& path) { return beside_ ? beside_->createIfPossible(path) : nullptr; }

bool StatisticsFiles::close() {
  // A view owns no files, so it has nothing to put in place.
  if (!staged_) return true;
  // commit() gives a value when it fails, so true here is the failure.
  if (staged_->commit()) {
    beside_->discard();
    return false;
  }
  // Only recorded: the statistics files are already in place, and close() still returns true.
  besideFailed_ = beside_->commit();
  return true;
}

// Copies the pointers as they are now, so call it after open(), and stop using the view before
// this object closes its files or goes away.
std::unique_ptr<StatisticsFiles> StatisticsFiles::tablesOnly() {
  std::unique_ptr<StatisticsFiles> view(new StatisticsFiles());
  view->nowhere_ = std::make_shared<std::ostream>(nullptr);  // fails every write, silently
  std::fill(view->streams_.begin(), view->streams_.end(), view->nowhere_.get());
  // Edge rows begin with their range, so several ranges can share that file. A table that was not
  // asked for is copied too, and its slot already leads nowhere.
  for (StatisticsFile file : {StatisticsFile::SamplesCsv, StatisticsFile::NodesCsv, StatisticsFile::LinksCsv,
                              StatisticsFile::ScenarioCsv, StatisticsFile::IntercontactsCsv, StatisticsFile::JourneysCsv, StatisticsFile::JourneyDelaysCsv,
                              contactsFile(ContactFormat::Edges)}) {
    view->streams_[static_cast<size_t>(file)] = streams_[static_cast<size_t>(file)];
  }
  return view;
}
