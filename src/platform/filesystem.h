// The only code that lists or creates folders and queries paths. Paths arrive in the tool's own
// text form, where a backslash is a folder separator on every platform.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The path as the file system takes it: on POSIX every backslash becomes "/".
std::string toNativePath(const std::string& path);

std::ifstream openForReading(const std::string& path);
// Opens for writing, replacing an existing file.
std::ofstream openForWriting(const std::string& path);

bool pathExists(const std::string& path);
bool isDirectory(const std::string& path);

// Moves the file at from over the file at to (replacing it); false when that fails.
bool replaceFile(const std::string& from, const std::string& to);

// Removes a file if it exists.
void removeFile(const std::string& path);

enum class FolderCreation { Created, AlreadyExists, ParentMissing, Failed };
FolderCreation makeDirectory(const std::string& path);

// True when name matches a wildcard made of literal characters, "*" (any run) and "?" (one
// character); case-sensitive, so "*.txt" matches "a.txt" but neither "A.TXT" nor "a.txt2".
bool matchesWildcard(const std::string& name, const std::string& wildcard);

// Names (not paths) of the regular files of folder that match wildcard, sorted case-insensitively
// and then by byte order, so results never depend on the file system's order. Empty optional
// when the folder cannot be listed.
std::optional<std::vector<std::string>> listDirectory(const std::string& folder,
                                                      const std::string& wildcard);

}  // namespace platform
