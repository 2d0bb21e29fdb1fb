// The run log's messages that more than one operation writes, each written here once.
#pragma once

#include <string>

namespace messages {

// Holds fixed message texts and small functions that put a path or name into one. Each text brings
// its own line breaks, so joined messages keep their spacing without the caller adding any.
inline constexpr const char* kPathNotValid = "\n\nThe file path is not valid\n\n";
inline constexpr const char* kUnrecognizableFileType = "Unrecognizable file type\n";

// Ends with an empty line, as do the other messages about a path that does not fit, while the
// "Unable to" messages end with a single line break.
inline std::string doesNotEndWith(const std::string& path, const std::string& extension) {
  return "The file " + path + " does not end with " + extension + "\n\n";
}
// The line a folder scan writes before its scenarios' lines.
inline std::string folderLocated(const std::string& folder) { return "\nFile path " + folder + " has been located.\n\n"; }
inline std::string doesNotExist(const std::string& path) { return "The file " + path + " does not exist.\n\n"; }
inline std::string couldNotOpen(const std::string& name) { return "\n\nCould not open file " + name + "\n\n"; }
inline std::string unableToOpen(const std::string& path) { return "Unable to open file:\n" + path + "\n"; }
inline std::string unableToCreate(const std::string& path) { return "Unable to create file:\n" + path + "\n"; }
inline std::string unableToWrite(const std::string& path) { return "Unable to write file:\n" + path + "\n"; }
// Kept apart from notANumberIn, which puts the path on the line below it, so the heading can also
// be used alone.
inline constexpr const char* kNotANumberIn = "Not a number in:\n";
inline std::string notANumberIn(const std::string& path) { return kNotANumberIn + path + "\n"; }
// Unlike the file messages above, this one keeps the path on the same line.
inline std::string unableToCreateFolder(const std::string& path) { return "Unable to create folder: " + path + "\n"; }

}  // namespace messages
