// The only code that lists or creates folders, opens files and queries paths, behind one seam:
// the operations take a FileSystem, the disk in the tool and a folder in memory in tests. Paths
// arrive in the tool's own text form, where a backslash is a folder separator on every platform.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {

// The path as the file system takes it: on POSIX every backslash becomes "/".
std::string toNativePath(const std::string& path);

enum class FolderCreation { Created, AlreadyExists, ParentMissing, Failed };

// Where a write to a path lands. A new or regular file is staged beside itself and moved over it;
// a device, FIFO or socket is written straight through, never replaced; a symbolic link writes
// its target (staged beside the target); a link that leads nowhere cannot be written.
struct WritePlace {
  enum class Kind { Staged, Direct, Unusable };
  Kind kind = Kind::Staged;
  std::string path;  // the file written: the path itself, or a link's target
};

// True when name matches a wildcard made of literal characters, "*" (any run) and "?" (one
// character); case-sensitive, so "*.txt" matches "a.txt" but neither "A.TXT" nor "a.txt2".
bool matchesWildcard(const std::string& name, const std::string& wildcard);

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // A stream over the file; nullptr when it cannot be opened.
  virtual std::unique_ptr<std::istream> openForReading(const std::string& path) = 0;
  // A stream that replaces the file; nullptr when it cannot be created. A write that fails
  // leaves the stream failed.
  virtual std::unique_ptr<std::ostream> openForWriting(const std::string& path) = 0;

  virtual bool pathExists(const std::string& path) = 0;
  virtual bool isDirectory(const std::string& path) = 0;
  // Whether a file could be written at path, found without touching what is there: an existing
  // file that may be written, or a new name in a folder that may be written.
  virtual bool canWrite(const std::string& path) = 0;
  // See WritePlace; a file system without links or devices stages every path as it is.
  virtual WritePlace writePlace(const std::string& path) { return {WritePlace::Kind::Staged, path}; }
  // Moves the file at from over the file at to (replacing it); false when that fails.
  virtual bool replaceFile(const std::string& from, const std::string& to) = 0;
  // Removes a file if it exists.
  virtual void removeFile(const std::string& path) = 0;
  // Removes a folder if it exists and is empty.
  virtual void removeEmptyFolder(const std::string& path) = 0;
  // Removes a folder with everything in it (the tool's own staging folders only).
  virtual void removeTree(const std::string& path) = 0;
  // Renames the folder from as to, which must not exist; false when that fails.
  virtual bool moveFolder(const std::string& from, const std::string& to) = 0;
  virtual FolderCreation makeDirectory(const std::string& path) = 0;
  // When the file was last written, on a clock that only orders writes; empty optional when there
  // is no such file.
  virtual std::optional<long long> modifiedAt(const std::string& path) = 0;

  // A file without a name for a run's scratch data, read and written in binary at any place, gone
  // once the stream is (the disk: in TMPDIR, else /tmp; memory: held in memory). where says where
  // it lies, for messages; nullptr, with why, when it cannot be made.
  virtual std::unique_ptr<std::iostream> scratchFile(std::string& where, std::string& why) = 0;

  // Names (not paths) of the regular files of folder that match wildcard, sorted
  // case-insensitively and then by byte order, so results never depend on the file system's
  // order. Empty optional when the folder cannot be listed.
  std::optional<std::vector<std::string>> listDirectory(const std::string& folder, const std::string& wildcard);
  // Names of the folders in folder, sorted the same way; empty optional when it cannot be listed.
  std::optional<std::vector<std::string>> listFolders(const std::string& folder);

 protected:
  // The names of the regular files of folder, or of its folders, in any order; empty optional when
  // it cannot be listed.
  virtual std::optional<std::vector<std::string>> fileNames(const std::string& folder) = 0;
  virtual std::optional<std::vector<std::string>> folderNames(const std::string& folder) = 0;
};

// The disk, through std::filesystem.
FileSystem& disk();

// The whole text of the file at path; empty optional when it cannot be opened.
std::optional<std::string> readWholeFile(FileSystem& files, const std::string& path);

// path as it reads from any working folder: unchanged when absolute, else after the current
// working folder and "/".
std::string absolutePath(const std::string& path);

// path in one spelling for comparisons: absolute, native separators, "." and ".." resolved.
std::string normalPath(const std::string& path);

// The running program's own file, absolute; "manetstat" when the system does not say.
std::string executablePath();

}  // namespace platform
