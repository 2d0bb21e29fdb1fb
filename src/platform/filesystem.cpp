// The disk behind the seam, over std::filesystem, and the listing rule every file system shares.
#include "platform/filesystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

// Off Windows a backslash is taken as a separator: "a\b.txt" opens b.txt in folder a. A file whose
// name really holds a backslash can therefore not be reached.
std::string toNativePath(const std::string& path) {
#ifdef _WIN32
  return path;
#else
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
#endif
}

bool matchesWildcard(const std::string& name, const std::string& wildcard) {
  // Iterative glob match with backtracking to the last "*".
  size_t n = 0, w = 0, starW = std::string::npos, starN = 0;
  while (n < name.size()) {
    // A "*" of the wildcard is a run even where the name holds a "*" itself.
    if (w < wildcard.size() && wildcard[w] == '*') {
      // Notes where the star stands and first lets it cover nothing.
      starW = w++;
      starN = n;
    } else if (w < wildcard.size() && (wildcard[w] == '?' || wildcard[w] == name[n])) {
      ++n;
      ++w;
    } else if (starW != std::string::npos) {
      // On a mismatch the last star takes one more character and matching resumes after it. For
      // "a*c" on "abcc" the star covers "", then "b", then "bc", and the final c matches. Earlier
      // stars need no second try, as the last one can absorb whatever they could.
      w = starW + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (w < wildcard.size() && wildcard[w] == '*') ++w;
  // Wildcard characters left over mean the name was too short: "a?" does not match "a".
  return w == wildcard.size();
}

namespace {

// Names that differ in case alone fall back to byte order, so "A.txt" comes before "a.txt".
// Without that tie-break they would compare equal and std::sort could leave them in either order.
bool caseInsensitiveThenBytes(const std::string& a, const std::string& b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const bool less = std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  const bool greater = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(),
      [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
  if (less || greater) return less;
  return a < b;
}

class DiskFileSystem : public FileSystem {
 public:
  std::unique_ptr<std::istream> openForReading(const std::string& path) override {
    auto in = std::make_unique<std::ifstream>(toNativePath(path), std::ios::in);
    if (!in->is_open()) return nullptr;
    return in;
  }

  std::unique_ptr<std::ostream> openForWriting(const std::string& path) override {
    // Opening already empties an existing file, before anything is written.
    auto out = std::make_unique<std::ofstream>(toNativePath(path), std::ios::out | std::ios::trunc);
    if (!out->is_open()) return nullptr;
    return out;
  }

  bool pathExists(const std::string& path) override {
    std::error_code error;
    return fs::exists(toNativePath(path), error);
  }

  bool isDirectory(const std::string& path) override {
    std::error_code error;
    return fs::is_directory(toNativePath(path), error);
  }

  // Answers without opening or creating anything. An existing file needs write permission itself;
  // a new one needs a parent folder that can be written and searched.
  bool canWrite(const std::string& path) override {
    const fs::path native(toNativePath(path));
    std::error_code error;
    const fs::file_status status = fs::status(native, error);
    if (fs::exists(status)) return !fs::is_directory(status) && ::access(native.c_str(), W_OK) == 0;
    if (error && error != std::errc::no_such_file_or_directory) return false;  // a loop, no permission above
    fs::path parent = native.parent_path();
    // A bare name such as "out.csv" has no parent part and lands in the current folder.
    if (parent.empty()) parent = ".";
    return fs::is_directory(parent, error) && ::access(parent.c_str(), W_OK | X_OK) == 0;
  }

  WritePlace writePlace(const std::string& path) override {
    const fs::path native(toNativePath(path));
    std::error_code error;
    // symlink_status looks at the link itself, where status further down follows it; the two
    // together tell a link from what it points to.
    const fs::file_status own = fs::symlink_status(native, error);
    if (!fs::exists(own) || fs::is_regular_file(own) || fs::is_directory(own)) return {WritePlace::Kind::Staged, path};
    // Devices and pipes, such as /dev/null, are written directly, since renaming a file over them
    // would replace the device or pipe itself.
    if (!fs::is_symlink(own)) return {WritePlace::Kind::Direct, path};
    const fs::file_status target = fs::status(native, error);
    // A link whose target cannot be found has no file to resolve to.
    if (!fs::exists(target)) return {WritePlace::Kind::Unusable, path};
    if (!fs::is_regular_file(target)) return {fs::is_directory(target) ? WritePlace::Kind::Staged : WritePlace::Kind::Direct, path};
    // The link is resolved because a rename onto it would replace the link and leave its target as
    // it was.
    const fs::path resolved = fs::canonical(native, error);
    if (error) return {WritePlace::Kind::Unusable, path};
    return {WritePlace::Kind::Staged, resolved.string()};
  }

  bool replaceFile(const std::string& from, const std::string& to) override {
    std::error_code error;
    // An existing target is replaced. A rename cannot cross file systems, in which case the result
    // is false and from stays where it is.
    fs::rename(toNativePath(from), toNativePath(to), error);
    return !error;
  }

  void removeFile(const std::string& path) override {
    std::error_code error;
    fs::remove(toNativePath(path), error);
  }

  void removeEmptyFolder(const std::string& path) override {
    std::error_code error;
    if (fs::is_directory(toNativePath(path), error) && fs::is_empty(toNativePath(path), error)) {
      fs::remove(toNativePath(path), error);
    }
  }

  void removeTree(const std::string& path) override {
    std::error_code error;
    fs::remove_all(toNativePath(path), error);
  }

  bool moveFolder(const std::string& from, const std::string& to) override {
    std::error_code error;
    // Any entry at the target refuses the move, even a dangling link. Without this test a POSIX
    // rename would silently take the place of an empty folder.
    if (fs::exists(fs::symlink_status(toNativePath(to), error))) return false;
    fs::rename(toNativePath(from), toNativePath(to), error);
    return !error;
  }

  FolderCreation makeDirectory(const std::string& path) override {
    const fs::path native = fs::path(toNativePath(path));
    std::error_code error;
    // Creates one level, not the parents. Creation is tried before existence is tested, so a
    // folder that another process makes in the meantime is reported as AlreadyExists.
    if (fs::create_directory(native, error)) return FolderCreation::Created;
    if (fs::is_directory(native, error)) return FolderCreation::AlreadyExists;
    fs::path parent = native.lexically_normal();
    // For "a/b/" the first parent_path drops the trailing slash and gives "a/b", and the next
    // gives "a".
    if (!parent.has_filename()) parent = parent.parent_path();  // "a/b/" names the folder b
    parent = parent.parent_path();
    if (parent.empty()) parent = ".";
    if (!fs::is_directory(parent, error)) return FolderCreation::ParentMissing;
    return FolderCreation::Failed;
  }

  // Sets where before anything can fail, so the caller can name the folder along with why.
  std::unique_ptr<std::iostream> scratchFile(std::string& where, std::string& why) override {
    const char* folder = std::getenv("TMPDIR");
    where = folder && *folder ? folder : "/tmp";
    // mkstemp makes a file no other had (the owner's alone); its name goes once it is open.
    std::string path = where + "/manetstat-scratch-XXXXXX";
    const int descriptor = ::mkstemp(path.data());
    if (descriptor < 0) {
      why = std::strerror(errno);
      return nullptr;
    }
    // The name has to exist until this second open is done. After the unlink the open stream alone
    // keeps the file, and its space is freed once the stream closes, even if the run is killed.
    auto file = std::make_unique<std::fstream>(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    // errno is read here because unlink and close below may overwrite it.
    why = file->is_open() ? "" : std::strerror(errno);
    ::unlink(path.c_str());
    ::close(descriptor);
    if (!file->is_open()) return nullptr;
    return file;
  }

  std::optional<long long> modifiedAt(const std::string& path) override {
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(toNativePath(path), error);
    if (error) return std::nullopt;
    // Ticks of the file clock, whose epoch depends on the library: good for comparing with each
    // other, not as a calendar time.
    return static_cast<long long>(time.time_since_epoch().count());
  }

 protected:
  std::optional<std::vector<std::string>> fileNames(const std::string& folder) override { return entries(folder, false); }
  std::optional<std::vector<std::string>> folderNames(const std::string& folder) override { return entries(folder, true); }

  static std::optional<std::vector<std::string>> entries(const std::string& folder, bool folders) {
    std::error_code error;
    fs::directory_iterator it(toNativePath(folder.empty() ? "." : folder), error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(error)) {
      if (error) return std::nullopt;
      std::error_code typeError;
      // Both tests follow links, so a link to a folder is listed as a folder. An entry whose type
      // cannot be read is left out rather than failing the listing.
      if (folders ? it->is_directory(typeError) : it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    return names;
  }
};

}  // namespace

// An unreadable folder gives an empty optional, one without matches an empty list. Sorting is
// needed because the system returns entries in no set order.
std::optional<std::vector<std::string>> FileSystem::listDirectory(const std::string& folder,
                                                                  const std::string& wildcard) {
  std::optional<std::vector<std::string>> names = fileNames(folder);
  if (!names) return std::nullopt;
  names->erase(std::remove_if(names->begin(), names->end(),
                              [&](const std::string& name) { return !matchesWildcard(name, wildcard); }),
               names->end());
  std::sort(names->begin(), names->end(), caseInsensitiveThenBytes);
  return names;
}

std::optional<std::vector<std::string>> FileSystem::listFolders(const std::string& folder) {
  std::optional<std::vector<std::string>> names = folderNames(folder);
  if (names) std::sort(names->begin(), names->end(), caseInsensitiveThenBytes);
  return names;
}

// Built at the first call and kept until the program ends, so the reference can be held.
FileSystem& disk() {
  static DiskFileSystem theDisk;  // stateless
  return theDisk;
}

std::optional<std::string> readWholeFile(FileSystem& files, const std::string& path) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file sets the fail state of text, but str() still gives "", so it stays distinct from
  // a file that could not be opened.
  text << in->rdbuf();
  return text.str();
}

// Joins without tidying, so "../x" keeps its dots. When the current folder cannot be determined
// the path comes back still relative.
std::string absolutePath(const std::string& path) {
  if (!path.empty() && (path[0] == '/' || fs::path(toNativePath(path)).is_absolute())) return path;
  std::error_code error;
  const fs::path here = fs::current_path(error);
  return error ? path : here.string() + "/" + path;
}

// Works on the text without asking the disk: "/a/link/../b" becomes "/a/b" even where link points
// to another place.
std::string normalPath(const std::string& path) {
  return fs::path(absolutePath(toNativePath(path))).lexically_normal().string();
}

std::string executablePath() {
  std::error_code error;
  // /proc/self/exe is Linux's link to the running program; where it cannot be read, the bare name
  // is the answer.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? "manetstat" : self.string();
}

}  // namespace platform
