// The disk to read, and memory for everything under one folder: a run that writes only under that
// folder (its --output and --log there) leaves nothing on the disk. A write anywhere else fails,
// unless the overlay writes to the disk (Writes::ToDisk: inputs held in memory, results on disk).
#pragma once

#include <string>

#include "platform/filesystem.h"
#include "platform/memory_file_system.h"

namespace platform {

class OverlayFileSystem : public FileSystem {
 public:
  enum class Writes { InMemoryOnly, ToDisk };
  // root: the folder held in memory (a relative path, as "<root>/..." in the run's flags).
  OverlayFileSystem(FileSystem& disk, MemoryFileSystem& memory, std::string root, Writes writes = Writes::InMemoryOnly);

  std::unique_ptr<std::istream> openForReading(const std::string& path) override;
  std::unique_ptr<std::ostream> openForWriting(const std::string& path) override;
  bool pathExists(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  bool canWrite(const std::string& path) override;
  WritePlace writePlace(const std::string& path) override;
  bool replaceFile(const std::string& from, const std::string& to) override;
  void removeFile(const std::string& path) override;
  void removeEmptyFolder(const std::string& path) override;
  void removeTree(const std::string& path) override;
  bool moveFolder(const std::string& from, const std::string& to) override;
  FolderCreation makeDirectory(const std::string& path) override;
  std::optional<long long> modifiedAt(const std::string& path) override;
  std::unique_ptr<std::iostream> scratchFile(std::string& where, std::string& why) override { return disk_.scratchFile(where, why); }

 protected:
  std::optional<std::vector<std::string>> fileNames(const std::string& folder) override;
  std::optional<std::vector<std::string>> folderNames(const std::string& folder) override;

 private:
  bool inMemory(const std::string& path) const;
  // Where a write to path goes: memory under the root, the disk when the overlay writes there,
  // else nowhere (nullptr).
  FileSystem* writerOf(const std::string& path);

  FileSystem& disk_;
  MemoryFileSystem& memory_;
  std::string root_;
  bool toDisk_ = false;
};

}  // namespace platform
