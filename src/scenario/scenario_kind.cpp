// The kinds table and what is asked of it.
#include "scenario/scenario_kind.h"

#include <algorithm>

#include "core/lines.h"
#include "scenario/core_scenarios.h"
#include "scenario/core_xml_reader.h"
#include "scenario/fcd_reader.h"
#include "scenario/ns2_reader.h"
#include "scenario/one_reader.h"
#include "scenario/opnet_reader.h"
#include "scenario/reported_input.h"

namespace {

// The first count bytes of the file at path (fewer when it is shorter); empty when it cannot be read.
std::string firstBytes(platform::FileSystem& files, const std::string& path, size_t count) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  if (!in) return "";
  // The buffer has its full size for the read and is then cut to what arrived. Asking 65536 bytes
  // of a 300-byte file fails the stream, yet gcount still says 300, so the short start is kept.
  std::string bytes(count, '\0');
  in->read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(in->gcount()));
  return bytes;
}

bool claimsOne(platform::FileSystem& files, const std::string& path) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  std::string line;
  // The tests run in this order because each relies on the one before: the file opened, then a
  // first line was there. An unopened or empty file is not claimed and stays with the kind of its
  // extension.
  return in && readLine(*in, line) && isOneHeader(line);
}

// An FCD file may be huge: its start tells.
bool claimsFcd(platform::FileSystem& files, const std::string& path) { return isFcdExport(firstBytes(files, path, 1 << 16)); }

bool claimsCoreXml(platform::FileSystem& files, const std::string& path) {
  // Reads the whole file into memory, unlike the FCD test, which stops at the first 65536 bytes.
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  return text && isCoreXml(*text);
}

// The table holds plain function pointers without room for extra data, so the kind's track reader
// is bound as a template argument. Each instance has exactly the signature of ScenarioReader.
template <TrackReader tracks>
std::optional<ScenarioReading> readReported(RunContext& context, const filenames::ScenarioFiles& files, const ReadingOptions& options) {
  return readReportedReading(context, files, options, tracks);
}

// The same binding for PlacementReader; a row should name the same track reader in both, so that
// placing and converting agree on the input.
template <TrackReader tracks>
std::optional<StaticPlacement> placeReportedKind(RunContext& context, const filenames::ScenarioFiles& files,
                                                 const ReadingOptions& options) {
  return placeReported(context, files, options, tracks);
}

}  // namespace

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// Rows are filled by position and must follow the field order of KindInfo. Row order carries
// meaning too: the first row is the fallback of kindInfo and gives the default --kind word, and
// within an extension the first row without claims is its default kind.
const std::vector<KindInfo>& kindTable() {
  // In the order --kind lists the words; the kinds that claim files of a shared extension by
  // content are asked in table order.
  static const std::vector<KindInfo> table{
      {ScenarioKind::Ns2, "ns2", "", {".txt"}, "ns-2 scenario (.txt)", "ns2 (.txt ns-2 scripts)", nullptr, readNs2Reading,
       placeNs2, {filenames::kNs2Parameters, filenames::kActivityText, filenames::kActivityTcl}, "", false, false, true},
      {ScenarioKind::Opnet, "opnet", "xml", {".xml"}, "OPNET export or CORE 7 scenario (.xml)",
       "opnet or xml (.xml OPNET exports and CORE 7 scenarios, told apart by their root element)", nullptr, readOpnetReading,
       placeOpnet, {}, "", true, false, true},
      {ScenarioKind::Core, "core", "", {".imn"}, "CORE scenario (.imn)", "core (.imn CORE setups with their .scen)", nullptr,
       readCoreReading, placeCore, {filenames::kCoreTrajectoryExtension}, filenames::kCoreTrajectoryExtension, false, false, true},
      {ScenarioKind::Csv, "csv", "", {".csv", ".csv.gz"}, "movement table (.csv)", "csv (.csv tables of time, id, x, y)", nullptr,
       readReported<readCsvTracks>, placeReportedKind<readCsvTracks>, {}, "", false, true, true},
      {ScenarioKind::One, "one", "", {".txt"}, "ONE movement file (.txt)", "one (.txt The ONE's movement, told by its first line)",
       claimsOne, readReported<readOneTracks>, placeReportedKind<readOneTracks>, {}, "", false, true, true},
      {ScenarioKind::BonnMotion, "bonnmotion", "", {".movements.gz"}, "BonnMotion scenario (.movements.gz)",
       "bonnmotion (.movements.gz with its .params)", nullptr, readReported<readBonnMotionTracks>,
       placeReportedKind<readBonnMotionTracks>, {filenames::kBonnMotionParameters}, "", false, true, true},
      {ScenarioKind::Fcd, "fcd", "", {".xml", ".xml.gz"}, "SUMO FCD output (.xml)",
       "fcd (.xml SUMO FCD output, told by its root element)", claimsFcd, readReported<readFcdTracks>,
       placeReportedKind<readFcdTracks>, {}, "", false, true, true},
      // After FCD: an FCD file is told by its start, a CORE 7 scenario by its whole text.
      {ScenarioKind::CoreXml, "", "", {".xml"}, "OPNET export or CORE 7 scenario (.xml)", "", claimsCoreXml, readCoreXmlReading,
       placeCoreXml, {}, "", false, false, false},
  };
  return table;
}

const KindInfo& kindInfo(ScenarioKind kind) {
  for (const KindInfo& info : kindTable()) {
    if (info.kind == kind) return info;
  }
  // Reached only for a kind without a row; every kind of the enum has one now.
  return kindTable().front();
}

bool isReportedKind(ScenarioKind kind) { return kindInfo(kind).reported; }

std::string scenarioExtensionOf(const std::string& path) {
  for (const KindInfo& info : kindTable()) {
    for (const std::string& extension : info.extensions) {
      // The search starts after the leading dot, so only extensions of two words pass. They are
      // tried first because the last extension of "a.csv.gz" is ".gz", which no row lists.
      if (extension.find('.', 1) != std::string::npos && endsWith(path, extension)) return extension;
    }
  }
  return filenames::extensionOf(path);
}

// Needs at least one extension in every row, the one to scan for standing first.
std::string extensionOf(ScenarioKind kind) { return kindInfo(kind).extensions.front(); }

std::string scannedFor(ScenarioKind kind) { return kindInfo(kind).scannedFor; }

std::optional<ScenarioKind> kindOfExtension(const std::string& extension) {
  // The kind that claims no file by content stands for its extension; where every kind of the
  // extension claims by content (".xml.gz"), the first.
  std::optional<ScenarioKind> claiming;
  for (const KindInfo& info : kindTable()) {
    for (const std::string& own : info.extensions) {
      if (own != extension) continue;
      // For ".xml" the OPNET row has no claims and is returned at once. For ".xml.gz" only the FCD
      // row matches, so it is remembered and returned after the loop. An extension in no row gives
      // an empty optional.
      if (!info.claims) return info.kind;
      if (!claiming) claiming = info.kind;
    }
  }
  return claiming;
}

bool sharesExtension(const std::string& extension) {
  const std::optional<ScenarioKind> byExtension = kindOfExtension(extension);
  for (const KindInfo& info : kindTable()) {
    const bool shares = std::find(info.extensions.begin(), info.extensions.end(), extension) != info.extensions.end();
    // A kind that claims files counts only when it is not already the extension's own. So ".txt"
    // is shared, through ONE beside ns-2, while ".xml.gz" is not, its one kind being the default.
    if (shares && info.claims && info.kind != byExtension) return true;
  }
  return false;
}

std::optional<ScenarioKind> kindOf(platform::FileSystem& files, const std::string& path) {
  const std::string extension = scenarioExtensionOf(path);
  const std::optional<ScenarioKind> byExtension = kindOfExtension(extension);
  if (!byExtension) return std::nullopt;
  for (const KindInfo& info : kindTable()) {
    const bool shares = std::find(info.extensions.begin(), info.extensions.end(), extension) != info.extensions.end();
    // The file is opened only here, and only for a rival of the default kind. An ".xml" file is
    // offered to FCD, then to CORE 7, and is OPNET when neither claims it. A ".csv" or ".xml.gz"
    // file is settled by its name alone, whatever it holds.
    if (shares && info.claims && info.kind != *byExtension && info.claims(files, path)) return info.kind;
  }
  return byExtension;
}

std::optional<ScenarioKind> kindOfWord(const std::string& word) {
  for (const KindInfo& info : kindTable()) {
    // Without the test for an empty word, "" would equal the empty alias of the first row and name
    // ns-2.
    if (!word.empty() && (word == info.word || word == info.alias)) return info.kind;
  }
  return std::nullopt;
}

std::vector<std::string> kindWords(bool summaries) {
  std::vector<std::string> words;
  for (const KindInfo& info : kindTable()) {
    // The CORE 7 row has no word of its own, its files being found under OPNET's, so it must not
    // put an empty word in the list.
    if (info.word[0] == '\0' || (summaries && !info.summarised)) continue;
    words.push_back(info.word);
    // Aliases are for runs only: "xml" follows "opnet" there and is left out for summaries.
    if (!summaries && info.alias[0] != '\0') words.push_back(info.alias);
  }
  return words;
}

std::string kindHelp() {
  // The parts are gathered first because the joining below has to know which one is last, and rows
  // without help are skipped.
  std::vector<std::string> parts;
  for (const KindInfo& info : kindTable()) {
    if (info.help[0] != '\0') parts.push_back(info.help);
  }
  std::string help = "the scenarios a folder holds: ";
  // Three parts a, b and c become "a, b or c". The test for the first part comes before the one
  // for the last, so a single part would get no " or ".
  for (size_t k = 0; k < parts.size(); ++k) help += (k == 0 ? "" : k + 1 == parts.size() ? " or " : ", ") + parts[k];
  return help;
}
