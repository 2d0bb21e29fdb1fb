// Output files that appear complete or not at all: each is written as "<final path>.tmp" beside
// its final place, and all of them are moved over their final names together once every one has
// been written. A run that is killed leaves the previous files (and temporaries); a handled
// failure leaves the previous files and no temporary.
#pragma once

#include <fstream>
#include <list>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kTemporarySuffix = ".tmp";

class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles() { discard(); }

  // Creates the temporary file of path; the stream is not open when it cannot be created.
  std::ofstream& create(const std::string& path);

  // Closes every file and moves each over its final path. Empty optional when all are in place;
  // otherwise the final path of the first file whose writing or move failed, and no temporary
  // file is left. *moveFailed tells which of the two failed.
  std::optional<std::string> commit(bool* moveFailed = nullptr);

  // Closes and removes every temporary file not moved yet.
  void discard();

 private:
  struct Staged {
    std::string path;
    std::ofstream out;
    bool created = false;  // the temporary file exists
  };
  std::list<Staged> files_;  // a list, so the streams handed out stay where they are
};

}  // namespace platform
