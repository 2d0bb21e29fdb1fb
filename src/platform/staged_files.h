// Output files that appear complete or not at all: each is written as "<final path>.tmp" beside
// its final place, and all of them are moved over their final names together once every one has
// been written; when one move fails, the files already moved are taken back and the earlier ones
// restored, so a set is put in place whole or not at all. A run that is killed leaves the previous
// files (and temporaries); a handled failure leaves the previous files and no temporary.
// A path that is a device, a FIFO or a socket is written straight through (never replaced by a
// file), and a symbolic link's target is staged and replaced in its stead (FileSystem::writePlace).
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/filesystem.h"

namespace platform {

inline constexpr const char* kTemporarySuffix = ".tmp";
// An earlier file set aside while its set is put in place.
inline constexpr const char* kEarlierSuffix = ".earlier";

class StagedFiles {
 public:
  explicit StagedFiles(FileSystem& files) : files_(files) {}
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles() { discard(); }

  // Creates the temporary file of path; nullptr when it cannot be created (commit then fails).
  std::ostream* create(const std::string& path);
  // The same for a file the set can do without: one that cannot be created is left out of it.
  std::ostream* createIfPossible(const std::string& path);

  // Closes every file and moves each over its final path. Empty optional when all are in place;
  // otherwise the final path of the first file whose creation, writing or move failed, and no
  // temporary file is left. *moveFailed tells whether it was the move.
  std::optional<std::string> commit(bool* moveFailed = nullptr);

  // Closes and removes every temporary file not moved yet.
  void discard();

 private:
  struct Moved {
    std::string path;
    bool hadEarlier = false;
  };
  void rollBack(const std::vector<Moved>& moved);

  struct Staged {
    std::string path;     // the file replaced (a link's target)
    std::string asked;    // the path as given, for messages
    bool direct = false;  // written straight through: nothing to move
    std::unique_ptr<std::ostream> out;  // nullptr when the temporary could not be created
  };
  FileSystem& files_;
  std::list<Staged> staged_;
};

}  // namespace platform
