#include "platform/overlay_file_system.h"

namespace platform {

OverlayFileSystem::OverlayFileSystem(FileSystem& disk, MemoryFileSystem& memory, std::string root, Writes writes)
    : disk_(disk), memory_(memory), root_(std::move(root)), toDisk_(writes == Writes::ToDisk) {
  while (!root_.empty() && (root_.back() == '/' || root_.back() == '\\')) root_.pop_back();
  memory_.addFolder(root_);
}

bool OverlayFileSystem::inMemory(const std::string& path) const {
  if (path.compare(0, root_.size(), root_) != 0) return false;
  return path.size() == root_.size() || path[root_.size()] == '/' || path[root_.size()] == '\\';
}

std::unique_ptr<std::istream> OverlayFileSystem::openForReading(const std::string& path) {
  return inMemory(path) ? memory_.openForReading(path) : disk_.openForReading(path);
}

std::unique_ptr<std::ostream> OverlayFileSystem::openForWriting(const std::string& path) {
  if (inMemory(path)) return memory_.openForWriting(path);
  return toDisk_ ? disk_.openForWriting(path) : nullptr;
}

bool OverlayFileSystem::pathExists(const std::string& path) { return inMemory(path) ? memory_.pathExists(path) : disk_.pathExists(path); }

bool OverlayFileSystem::isDirectory(const std::string& path) {
  return inMemory(path) ? memory_.isDirectory(path) : disk_.isDirectory(path);
}

bool OverlayFileSystem::canWrite(const std::string& path) {
  return inMemory(path) ? memory_.canWrite(path) : toDisk_ && disk_.canWrite(path);
}

WritePlace OverlayFileSystem::writePlace(const std::string& path) {
  return inMemory(path) || !toDisk_ ? WritePlace{WritePlace::Kind::Staged, path} : disk_.writePlace(path);
}

bool OverlayFileSystem::replaceFile(const std::string& from, const std::string& to) {
  if (inMemory(from) && inMemory(to)) return memory_.replaceFile(from, to);
  return toDisk_ && !inMemory(from) && !inMemory(to) && disk_.replaceFile(from, to);
}

void OverlayFileSystem::removeFile(const std::string& path) {
  if (inMemory(path)) {
    memory_.removeFile(path);
  } else if (toDisk_) {
    disk_.removeFile(path);
  }
}

void OverlayFileSystem::removeEmptyFolder(const std::string& path) {
  if (inMemory(path)) {
    memory_.removeEmptyFolder(path);
  } else if (toDisk_) {
    disk_.removeEmptyFolder(path);
  }
}

void OverlayFileSystem::removeTree(const std::string& path) {
  if (inMemory(path)) {
    memory_.removeTree(path);
  } else if (toDisk_) {
    disk_.removeTree(path);
  }
}

bool OverlayFileSystem::moveFolder(const std::string& from, const std::string& to) {
  if (inMemory(from) && inMemory(to)) return memory_.moveFolder(from, to);
  return toDisk_ && !inMemory(from) && !inMemory(to) && disk_.moveFolder(from, to);
}

FolderCreation OverlayFileSystem::makeDirectory(const std::string& path) {
  if (inMemory(path)) return memory_.makeDirectory(path);
  if (toDisk_) return disk_.makeDirectory(path);
  return disk_.isDirectory(path) ? FolderCreation::AlreadyExists : FolderCreation::Failed;
}

std::optional<long long> OverlayFileSystem::modifiedAt(const std::string& path) {
  return inMemory(path) ? memory_.modifiedAt(path) : disk_.modifiedAt(path);
}

std::optional<std::vector<std::string>> OverlayFileSystem::fileNames(const std::string& folder) {
  return (inMemory(folder) ? static_cast<FileSystem&>(memory_) : disk_).listDirectory(folder, "*");
}

std::optional<std::vector<std::string>> OverlayFileSystem::folderNames(const std::string& folder) {
  return (inMemory(folder) ? static_cast<FileSystem&>(memory_) : disk_).listFolders(folder);
}

}  // namespace platform
