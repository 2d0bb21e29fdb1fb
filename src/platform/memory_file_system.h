// A file system held in memory, for running operations in-process in tests and fuzz targets: its
// working folder is "", paths are taken with "/" or backslash, and a write can be made to fail
// at a chosen byte. Safe to use from several threads, as scenario jobs do; a file's stream is its
// owner's alone.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/filesystem.h"

namespace platform {

class MemoryFileSystem : public FileSystem {
 public:
  // Adds a file with its text, and the folders above it.
  void addFile(const std::string& path, const std::string& text);
  void addFolder(const std::string& path);
  // The text of a file; empty optional when there is none.
  std::optional<std::string> text(const std::string& path) const;
  // Every file's path, in order.
  std::vector<std::string> filePaths() const;
  // No file can be made in folder any more (as a folder without write permission).
  void makeReadOnly(const std::string& folder);
  // Writing to path fails once the file holds bytes bytes: what was written before stays.
  void failWritesAfter(const std::string& path, size_t bytes);
  // Removes a file, or a folder with everything in it.
  void removeTree(const std::string& path) override;
  bool moveFolder(const std::string& from, const std::string& to) override;

  std::unique_ptr<std::istream> openForReading(const std::string& path) override;
  std::unique_ptr<std::ostream> openForWriting(const std::string& path) override;
  bool pathExists(const std::string& path) override;
  bool isDirectory(const std::string& path) override;
  bool canWrite(const std::string& path) override;
  bool replaceFile(const std::string& from, const std::string& to) override;
  void removeFile(const std::string& path) override;
  void removeEmptyFolder(const std::string& path) override;
  FolderCreation makeDirectory(const std::string& path) override;
  std::optional<long long> modifiedAt(const std::string& path) override;
  // Held in memory; failScratch() makes the next ones fail, as a full folder does.
  std::unique_ptr<std::iostream> scratchFile(std::string& where, std::string& why) override;
  void failScratch() { scratchFails_ = true; }

 protected:
  std::optional<std::vector<std::string>> fileNames(const std::string& folder) override;
  std::optional<std::vector<std::string>> folderNames(const std::string& folder) override;

 private:
  // "a\\b/./c/" and "a/b/c" are the same key; "" is the working folder.
  static std::string key(const std::string& path);
  static std::string parentOf(const std::string& key);

  std::map<std::string, std::shared_ptr<std::string>> files_;
  std::set<std::string> folders_{""};
  std::map<std::string, size_t> writeLimits_;
  std::set<std::string> readOnly_;
  bool scratchFails_ = false;
  std::map<std::string, long long> writtenAt_;  // when each file was last opened for writing
  long long clock_ = 0;
  mutable std::recursive_mutex mutex_;
};

}  // namespace platform
