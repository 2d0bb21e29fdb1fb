// Files as strings in a map, folders as a set of keys.
#include "platform/memory_file_system.h"

#include <optional>
#include <sstream>

namespace platform {

namespace {

// Appends to a file's text, refusing every byte past the limit. Appends hold the file system's
// lock, so a text is never read or copied while another thread grows it.
class AppendingBuffer : public std::streambuf {
 public:
  // Keeps a share of the text, so a file removed or replaced meanwhile does not pull it from under
  // the stream. The mutex is only referenced, so the file system must outlive its streams.
  AppendingBuffer(std::shared_ptr<std::string> text, size_t limit, std::recursive_mutex& mutex)
      : text_(std::move(text)), limit_(limit), mutex_(mutex) {}

 protected:
  // No put area is ever set, so single characters arrive here one by one and nothing waits for a
  // flush: the text is current after every write.
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (text_->size() >= limit_) return traits_type::eof();
    text_->push_back(traits_type::to_char_type(c));
    return c;
  }
  // Takes what still fits and returns that count; a count below the one asked for makes the stream
  // fail. With limit 5 and 3 bytes held, a write of 5 appends 2 and returns 2.
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Tested first because the sizes are unsigned: a text already past the limit would otherwise
    // wrap round to a huge room.
    const size_t room = text_->size() >= limit_ ? 0 : limit_ - text_->size();
    const size_t taken = std::min(room, static_cast<size_t>(count));
    text_->append(data, taken);
    return static_cast<std::streamsize>(taken);
  }

 private:
  std::shared_ptr<std::string> text_;
  size_t limit_;
  std::recursive_mutex& mutex_;
};

class AppendingStream : public std::ostream {
 public:
  AppendingStream(std::shared_ptr<std::string> text, size_t limit, std::recursive_mutex& mutex)
      : std::ostream(nullptr), buffer_(std::move(text), limit, mutex) {
    // The base is constructed before buffer_, so it starts with no buffer and in a failed state;
    // setting the buffer here also clears that state.
    rdbuf(&buffer_);
  }

 private:
  AppendingBuffer buffer_;
};

}  // namespace

// Splits at either separator, drops empty and "." parts and lets ".." take back the part before
// it, so "a//b/../c" becomes "a/c". The maps and sets of paths are looked up by this form, so a
// path must pass through here first.
std::string MemoryFileSystem::key(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  const auto close = [&] {
    if (part == "..") {
      // With nothing left to take back, ".." is dropped: "../a" gives "a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : path) {
    if (c == '/' || c == '\\') {
      close();
    } else {
      part += c;
    }
  }
  close();
  // A leading separator is kept, so "/a" and "a" stay different keys.
  std::string joined = !path.empty() && (path[0] == '/' || path[0] == '\\') ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) joined += (k > 0 ? "/" : "") + parts[k];
  return joined;
}

// Expects a key, not a raw path. "a/b" gives "a", "a" gives the working folder "", and "/a" gives
// "/".
std::string MemoryFileSystem::parentOf(const std::string& key) {
  const size_t slash = key.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : key.substr(0, slash);
}

void MemoryFileSystem::addFolder(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Adds the folder and those above it: "a/b/c" adds "a/b/c", "a/b" and "a". The loop must stop at
  // "" and "/", since each is its own parent.
  for (std::string folder = key(path); !folder.empty() && folder != "/"; folder = parentOf(folder)) folders_.insert(folder);
}

void MemoryFileSystem::addFile(const std::string& path, const std::string& text) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Takes the lock a second time on the same thread, which is why the mutex is recursive.
  addFolder(parentOf(key(path)));
  // A new string rather than a changed one: a stream opened earlier on this path goes on writing
  // to the old text, which the file no longer shows.
  files_[key(path)] = std::make_shared<std::string>(text);
  writtenAt_[key(path)] = ++clock_;
}

std::optional<std::string> MemoryFileSystem::text(const std::string& path) const {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const auto found = files_.find(key(path));
  if (found == files_.end()) return std::nullopt;
  return *found->second;
}

std::vector<std::string> MemoryFileSystem::filePaths() const {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::vector<std::string> paths;
  for (const auto& [path, text] : files_) paths.push_back(path);
  return paths;
}

void MemoryFileSystem::removeTree(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string top = key(path);
  const auto inside = [&](const std::string& item) {
    // The character after the prefix must be a separator, so removing "out" takes "out/a.txt" but
    // leaves "out2/a.txt".
    return item == top || (item.size() > top.size() && item.compare(0, top.size(), top) == 0 && item[top.size()] == '/');
  };
  for (auto it = files_.begin(); it != files_.end();) it = inside(it->first) ? files_.erase(it) : std::next(it);
  // The working folder's key "" stays, as top-level files and folders need it as their parent.
  for (auto it = folders_.begin(); it != folders_.end();) it = inside(*it) && !it->empty() ? folders_.erase(it) : std::next(it);
}

// Rewrites the keys of the folder and of what lies below it. Moving "a" to "b" turns "a/x.txt"
// into "b" plus "/x.txt".
bool MemoryFileSystem::moveFolder(const std::string& from, const std::string& to) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string source = key(from), target = key(to);
  // Refuses a missing source, the working folder itself, a target that exists as file or folder,
  // and a target whose parent is missing.
  if (folders_.count(source) == 0 || source.empty() || pathExists(to) || folders_.count(parentOf(target)) == 0) return false;
  const auto moved = [&](const std::string& item) -> std::optional<std::string> {
    if (item == source) return target;
    if (item.size() > source.size() && item.compare(0, source.size(), source) == 0 && item[source.size()] == '/') {
      return target + item.substr(source.size());
    }
    return std::nullopt;
  };
  // Keys in a map or set cannot be changed in place, so both are rebuilt. The texts are shared,
  // not copied, so open streams keep writing to the moved files.
  std::map<std::string, std::shared_ptr<std::string>> files;
  for (auto& [path, text] : files_) files[moved(path).value_or(path)] = text;
  std::set<std::string> folders;
  for (const std::string& folder : folders_) folders.insert(moved(folder).value_or(folder));
  files_ = std::move(files);
  folders_ = std::move(folders);
  return true;
}

void MemoryFileSystem::failWritesAfter(const std::string& path, size_t bytes) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  writeLimits_[key(path)] = bytes;
}

// where is set even on failure, so a message can name the place.
std::unique_ptr<std::iostream> MemoryFileSystem::scratchFile(std::string& where, std::string& why) {
  where = "memory";
  if (scratchFails_) {
    why = "no room";
    return nullptr;
  }
  return std::make_unique<std::stringstream>(std::ios::in | std::ios::out | std::ios::binary);
}

void MemoryFileSystem::makeReadOnly(const std::string& folder) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  readOnly_.insert(key(folder));
}

std::unique_ptr<std::istream> MemoryFileSystem::openForReading(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const auto found = files_.find(key(path));
  if (found == files_.end()) return nullptr;
  // The reader gets a copy made under the lock, so later writes to the file do not show in it.
  return std::make_unique<std::istringstream>(*found->second);
}

std::unique_ptr<std::ostream> MemoryFileSystem::openForWriting(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string file = key(path);
  // Only the direct parent's read-only mark counts; a folder further down is not covered by it.
  if (folders_.count(file) > 0 || folders_.count(parentOf(file)) == 0 || readOnly_.count(parentOf(file)) > 0) return nullptr;
  auto text = std::make_shared<std::string>();
  // The old text is gone from the map as soon as the file is opened, before a byte is written.
  files_[file] = text;
  writtenAt_[file] = ++clock_;
  const auto limit = writeLimits_.find(file);
  // The limit is fixed at opening and belongs to the path, so a later failWritesAfter() touches
  // only streams opened after it.
  return std::make_unique<AppendingStream>(text, limit == writeLimits_.end() ? std::string::npos : limit->second, mutex_);
}

// Must keep the same conditions as openForWriting(), or the answer would not foretell what opening
// does.
bool MemoryFileSystem::canWrite(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string file = key(path);
  return folders_.count(file) == 0 && folders_.count(parentOf(file)) > 0 && readOnly_.count(parentOf(file)) == 0;
}

bool MemoryFileSystem::pathExists(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  return files_.count(key(path)) > 0 || folders_.count(key(path)) > 0;
}

bool MemoryFileSystem::isDirectory(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  return folders_.count(key(path)) > 0;
}

bool MemoryFileSystem::replaceFile(const std::string& from, const std::string& to) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const auto found = files_.find(key(from));
  if (found == files_.end() || folders_.count(key(to)) > 0) return false;
  // The text moves with its owner: a stream still writing to it keeps writing to the moved file.
  std::shared_ptr<std::string> moved = found->second;
  files_.erase(found);
  files_[key(to)] = std::move(moved);
  // The moved file keeps the number of its own last opening; moving does not count as a write.
  writtenAt_[key(to)] = writtenAt_[key(from)];
  writtenAt_.erase(key(from));
  return true;
}

void MemoryFileSystem::removeFile(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  files_.erase(key(path));
  writtenAt_.erase(key(path));
}

// A count that grows with each addFile() and openForWriting(), not a time. Bytes written later
// through an open stream do not raise it.
std::optional<long long> MemoryFileSystem::modifiedAt(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (files_.count(key(path)) == 0) return std::nullopt;
  return writtenAt_[key(path)];
}

// Does nothing for the working folder or while a file or folder lies directly inside; a folder
// that does not exist is ignored as well.
void MemoryFileSystem::removeEmptyFolder(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string folder = key(path);
  if (folder.empty()) return;
  for (const auto& [file, text] : files_) {
    if (parentOf(file) == folder) return;
  }
  for (const std::string& other : folders_) {
    if (other != folder && parentOf(other) == folder) return;
  }
  folders_.erase(folder);
}

FolderCreation MemoryFileSystem::makeDirectory(const std::string& path) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string folder = key(path);
  if (folders_.count(folder) > 0) return FolderCreation::AlreadyExists;
  if (folders_.count(parentOf(folder)) == 0) return FolderCreation::ParentMissing;
  // A file already has this name, and one key must not be both file and folder.
  if (files_.count(folder) > 0) return FolderCreation::Failed;
  folders_.insert(folder);
  return FolderCreation::Created;
}

std::optional<std::vector<std::string>> MemoryFileSystem::fileNames(const std::string& folder) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string parent = key(folder);
  if (folders_.count(parent) == 0) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& [path, text] : files_) {
    // Only direct children count. For "out" the name starts at 3 + 1, so "out/a.txt" gives
    // "a.txt"; in the working folder the key is already the name.
    if (parentOf(path) == parent) names.push_back(parent.empty() ? path : path.substr(parent.size() + (parent == "/" ? 0 : 1)));
  }
  return names;
}

std::optional<std::vector<std::string>> MemoryFileSystem::folderNames(const std::string& folder) {
  const std::lock_guard<std::recursive_mutex> lock(mutex_);
  const std::string parent = key(folder);
  if (folders_.count(parent) == 0) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& path : folders_) {
    // "" is its own parent, so without these tests the working folder would list itself.
    if (!path.empty() && path != parent && parentOf(path) == parent) {
      names.push_back(parent.empty() ? path : path.substr(parent.size() + (parent == "/" ? 0 : 1)));
    }
  }
  return names;
}

}  // namespace platform
