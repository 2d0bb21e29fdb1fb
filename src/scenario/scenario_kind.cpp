// Scenario kinds by extension, content and word.
#include "scenario/scenario_kind.h"

#include <sstream>

#include "core/file_names.h"
#include "core/lines.h"
#include "platform/compressed.h"
#include "scenario/core_xml_reader.h"
#include "scenario/fcd_reader.h"
#include "scenario/one_reader.h"

namespace {

// The first line of the file at path; empty when it cannot be read.
std::string firstLine(platform::FileSystem& files, const std::string& path) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  std::string line;
  if (in) readLine(*in, line);
  return line;
}

// The first count bytes of the file at path (fewer when it is shorter); empty when it cannot be read.
std::string firstBytes(platform::FileSystem& files, const std::string& path, size_t count) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  if (!in) return "";
  std::string bytes(count, '\0');
  in->read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(in->gcount()));
  return bytes;
}

}  // namespace

bool isReportedKind(ScenarioKind kind) {
  return kind == ScenarioKind::Csv || kind == ScenarioKind::One || kind == ScenarioKind::BonnMotion || kind == ScenarioKind::Fcd;
}

std::string scenarioExtensionOf(const std::string& path) {
  for (const char* two : {".csv.gz", ".movements.gz", ".xml.gz"}) {
    if (endsWith(path, two)) return two;
  }
  return filenames::extensionOf(path);
}

std::string extensionOf(ScenarioKind kind) {
  switch (kind) {
    case ScenarioKind::Ns2:
      return ".txt";
    case ScenarioKind::Opnet:
    case ScenarioKind::CoreXml:
      return ".xml";
    case ScenarioKind::Core:
      return ".imn";
    case ScenarioKind::Csv:
      return ".csv";
    case ScenarioKind::One:
      return ".txt";
    case ScenarioKind::BonnMotion:
      return ".movements.gz";
    case ScenarioKind::Fcd:
      return ".xml";
  }
  return "";
}

std::string scannedFor(ScenarioKind kind) {
  switch (kind) {
    case ScenarioKind::Ns2:
      return "ns-2 scenario (.txt)";
    case ScenarioKind::Opnet:
    case ScenarioKind::CoreXml:
      return "OPNET export or CORE 7 scenario (.xml)";
    case ScenarioKind::Core:
      return "CORE scenario (.imn)";
    case ScenarioKind::Csv:
      return "movement table (.csv)";
    case ScenarioKind::One:
      return "ONE movement file (.txt)";
    case ScenarioKind::BonnMotion:
      return "BonnMotion scenario (.movements.gz)";
    case ScenarioKind::Fcd:
      return "SUMO FCD output (.xml)";
  }
  return "";
}

std::optional<ScenarioKind> kindOfExtension(const std::string& extension) {
  if (extension == ".txt") return ScenarioKind::Ns2;
  if (extension == ".xml") return ScenarioKind::Opnet;
  if (extension == ".imn") return ScenarioKind::Core;
  if (extension == ".csv" || extension == ".csv.gz") return ScenarioKind::Csv;
  if (extension == ".movements.gz") return ScenarioKind::BonnMotion;
  if (extension == ".xml.gz") return ScenarioKind::Fcd;
  return std::nullopt;
}

std::optional<ScenarioKind> kindOf(platform::FileSystem& files, const std::string& path) {
  const std::optional<ScenarioKind> kind = kindOfExtension(scenarioExtensionOf(path));
  if (kind == ScenarioKind::Ns2) return isOneHeader(firstLine(files, path)) ? ScenarioKind::One : ScenarioKind::Ns2;
  if (kind != ScenarioKind::Opnet) return kind;
  if (isFcdExport(firstBytes(files, path, 1 << 16))) return ScenarioKind::Fcd;  // never read whole: it may be huge
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  return text && isCoreXml(*text) ? ScenarioKind::CoreXml : ScenarioKind::Opnet;
}

std::optional<ScenarioKind> kindOfWord(const std::string& word) {
  if (word == "ns2") return ScenarioKind::Ns2;
  if (word == "opnet" || word == "xml") return ScenarioKind::Opnet;
  if (word == "core") return ScenarioKind::Core;
  if (word == "csv") return ScenarioKind::Csv;
  if (word == "one") return ScenarioKind::One;
  if (word == "bonnmotion") return ScenarioKind::BonnMotion;
  if (word == "fcd") return ScenarioKind::Fcd;
  return std::nullopt;
}

std::vector<std::string> kindWords(bool summaries) {
  if (summaries) return {"ns2", "opnet", "core", "csv", "one", "bonnmotion", "fcd"};
  return {"ns2", "opnet", "xml", "core", "csv", "one", "bonnmotion", "fcd"};
}
