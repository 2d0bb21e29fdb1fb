// Sniffing a file's first bytes.
#include "scenario/foreign_files.h"

#include <utility>
#include <vector>

namespace {

// Gives empty text for a file that cannot be opened; that matches no signature and no root name,
// so foreignFile then says nothing about the file.
std::string firstBytes(platform::FileSystem& files, const std::string& path, size_t count) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  if (!in) return "";
  std::string bytes(count, '\0');
  in->read(bytes.data(), static_cast<std::streamsize>(count));
  // A file shorter than count fills only part of the buffer; cutting to gcount drops the padding
  // zeros.
  bytes.resize(static_cast<size_t>(in->gcount()));
  return bytes;
}

constexpr const char* kRunSumo = "give the FCD output of a SUMO run instead (sumo ... --fcd-output fcd.xml)";

}  // namespace

std::string rootElementOf(const std::string& text) {
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
      // A comment may itself hold tags and '>', so it ends only at "-->"; a declaration or
      // document type ends at the first '>'.
      const size_t end = text.compare(at, 4, "<!--") == 0 ? text.find("-->", at) : text.find('>', at);
      // The text stops inside the markup, so no root can be told.
      if (end == std::string::npos) return "";
      at = end + 1;
      continue;
    }
    // "<net version=" gives "net"; when the text ends within the name, what is there of it is
    // returned.
    const size_t end = text.find_first_of(" \t\r\n/>", at + 1);
    return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  }
  return "";
}

std::optional<std::string> foreignFile(platform::FileSystem& files, const std::string& path) {
  // 65536 bytes leave room for a long comment before the root; a root starting beyond them is not
  // seen.
  const std::string start = firstBytes(files, path, 1 << 16);
  const std::vector<std::pair<std::string, std::string>> magic{
      {"\x89PNG", "a PNG picture"}, {"%PDF", "a PDF document"}, {"PK\x03\x04", "a ZIP archive (unpack it first)"},
      {"\x1f\x8b", "gzip-compressed (name it .csv.gz, .xml.gz or .movements.gz by what it holds)"}, {"GIF8", "a GIF picture"},
      {"\xff\xd8\xff", "a JPEG picture"}};
  for (const auto& [bytes, what] : magic) {
    if (start.compare(0, bytes.size(), bytes) == 0) {
      // Gzip bytes under a name ending in .gz are accepted at once: "run.csv.gz" passes, while the
      // same bytes named "run.csv" are refused.
      if (bytes == "\x1f\x8b" && path.size() >= 3 && path.compare(path.size() - 3, 3, ".gz") == 0) return std::nullopt;
      return what + ", not a scenario";
    }
  }
  const std::vector<std::pair<std::string, std::string>> roots{
      {"net", "a SUMO network (root element net), not a scenario: " + std::string(kRunSumo)},
      {"routes", "SUMO routes (root element routes), not a scenario: " + std::string(kRunSumo)},
      {"additional", "a SUMO additional file (root element additional), not a scenario: " + std::string(kRunSumo)},
      {"configuration", "a SUMO configuration (root element configuration), not a scenario: run it with sumo -c " + path +
                            " --fcd-output fcd.xml and give fcd.xml"},
      {"sumoConfiguration", "a SUMO configuration, not a scenario: run it with sumo -c " + path +
                                " --fcd-output fcd.xml and give fcd.xml"},
      {"tripinfos", "SUMO trip information (root element tripinfos), not positions: " + std::string(kRunSumo)}};
  const std::string root = rootElementOf(start);
  // Whole names are compared, so a root such as "network" does not count as "net".
  for (const auto& [element, what] : roots) {
    if (root == element) return what;
  }
  return std::nullopt;
}
