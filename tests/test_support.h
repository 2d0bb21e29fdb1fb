// Helpers shared by the tests: temporary folders, whole-file reading and writing, and running
// the built tool on a command file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/csv.h"

namespace testing_support {

// The column of a table as one text per row, for comparing tables row by row.
inline std::vector<std::string> column(const CsvTable& table, const std::string& name) {
  std::vector<std::string> values;
  for (size_t c = 0; c < table.columns.size(); ++c) {
    if (table.columns[c] != name) continue;
    for (const auto& row : table.rows) values.push_back(c < row.size() ? row[c] : "");
  }
  return values;
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

struct ToolRun {
  int exitStatus = -1;
  std::string console;  // standard output
  std::string errors;   // standard error
};

// Runs the built manetstat in folder with the given arguments (each passed as one word), with
// standard input taken from stdinText.
ToolRun runTool(const std::filesystem::path& folder, const std::string& arguments,
                const std::string& stdinText = "");

// Writes "command.txt" into folder and runs the tool on it.
ToolRun runCommandFile(const std::filesystem::path& folder, const std::string& commandText);

// The last expected.size() characters of text (all of it when shorter), to compare with expected.
inline std::string endingLike(const std::string& text, const std::string& expected) {
  return text.size() < expected.size() ? text : text.substr(text.size() - expected.size());
}

// An ns-2 script of two nodes: node 0 walks 50 m to (30, 40) at 25 m/s; node 1 waits until 2.5 s,
// then walks 10 m south.
inline constexpr const char* kTwoNodeScript =
    "$node_(0) set X_ 0.0\n$node_(0) set Y_ 0.0\n$node_(1) set X_ 100\n$node_(1) set Y_ 100\n"
    "$ns_ at 0.0 \"$node_(0) setdest 30 40 25.0\"\n$ns_ at 2.5 \"$node_(1) setdest 100 90 5\"\n";

// The shared samples folder, or an empty string when it is absent.
std::string samplesFolder();

}  // namespace testing_support
