// Scenario kinds by extension, content and word.
#include "scenario/scenario_kind.h"

#include "core/file_names.h"
#include "scenario/core_xml_reader.h"

std::string extensionOf(ScenarioKind kind) {
  switch (kind) {
    case ScenarioKind::Ns2:
      return ".txt";
    case ScenarioKind::Opnet:
    case ScenarioKind::CoreXml:
      return ".xml";
    case ScenarioKind::Core:
      return ".imn";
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
  }
  return "";
}

std::optional<ScenarioKind> kindOfExtension(const std::string& extension) {
  if (extension == ".txt") return ScenarioKind::Ns2;
  if (extension == ".xml") return ScenarioKind::Opnet;
  if (extension == ".imn") return ScenarioKind::Core;
  return std::nullopt;
}

std::optional<ScenarioKind> kindOf(platform::FileSystem& files, const std::string& path) {
  const std::optional<ScenarioKind> kind = kindOfExtension(filenames::extensionOf(path));
  if (kind != ScenarioKind::Opnet) return kind;
  const std::optional<std::string> text = platform::readWholeFile(files, path);
  return text && isCoreXml(*text) ? ScenarioKind::CoreXml : ScenarioKind::Opnet;
}

std::optional<ScenarioKind> kindOfWord(const std::string& word) {
  if (word == "ns2") return ScenarioKind::Ns2;
  if (word == "opnet" || word == "xml") return ScenarioKind::Opnet;
  if (word == "core") return ScenarioKind::Core;
  return std::nullopt;
}

std::vector<std::string> kindWords(bool summaries) {
  if (summaries) return {"ns2", "opnet", "core"};
  return {"ns2", "opnet", "xml", "core"};
}
