/*
 * Sends each operation to one of two file systems by the path's text: memory for the root folder
 * and what lies below it, the disk for the rest. Queries go through inMemory() and changes through
 * writerOf(), which may answer that nobody writes there; the change then fails or does nothing.
 * The two sides are never merged, so a file missing in memory is not looked for on the disk. Both
 * file systems are held by reference and must outlive the overlay.
 */
#include "platform/overlay_file_system.h"

namespace platform {

// Trailing separators are cut from the root, as inMemory() expects the separator right after it.
// The root is then added to memory, so files can be made in it at once.
OverlayFileSystem::OverlayFileSystem(FileSystem& disk, MemoryFileSystem& memory, std::string root, Writes writes)
    : disk_(disk), memory_(memory), root_(std::move(root)), toDisk_(writes == Writes::ToDisk) {
  while (!root_.empty() && (root_.back() == '/' || root_.back() == '\\')) root_.pop_back();
  memory_.addFolder(root_);
}

// Compares text without resolving it, so callers must spell the root as it was given: with root
// "mem", "mem/a" and "mem\\a" are inside, "memo/a" and "./mem/a" are not.
bool OverlayFileSystem::inMemory(const std::string& path) const {
  if (path.compare(0, root_.size(), root_) != 0) return false;
  return path.size() == root_.size() || path[root_.size()] == '/' || path[root_.size()] == '\\';
}

std::unique_ptr<std::istream> OverlayFileSystem::openForReading(const std::string& path) {
  return inMemory(path) ? memory_.openForReading(path) : disk_.openForReading(path);
}

FileSystem* OverlayFileSystem::writerOf(const std::string& path) {
  if (inMemory(path)) return &memory_;
  return toDisk_ ? &disk_ : nullptr;
}

std::unique_ptr<std::ostream> OverlayFileSystem::openForWriting(const std::string& path) {
  FileSystem* writer = writerOf(path);
  return writer ? writer->openForWriting(path) : nullptr;
}

bool OverlayFileSystem::pathExists(const std::string& path) { return inMemory(path) ? memory_.pathExists(path) : disk_.pathExists(path); }

bool OverlayFileSystem::isDirectory(const std::string& path) {
  return inMemory(path) ? memory_.isDirectory(path) : disk_.isDirectory(path);
}

bool OverlayFileSystem::canWrite(const std::string& path) {
  FileSystem* writer = writerOf(path);
  return writer && writer->canWrite(path);
}

WritePlace OverlayFileSystem::writePlace(const std::string& path) {
  FileSystem* writer = writerOf(path);
  // The refusal comes from canWrite() or openForWriting(), not from here.
  return writer ? writer->writePlace(path) : WritePlace{WritePlace::Kind::Staged, path};
}

bool OverlayFileSystem::replaceFile(const std::string& from, const std::string& to) {
  FileSystem* writer = writerOf(from);
  // Both ends must have the same writer; nothing is copied between memory and disk.
  return writer && writer == writerOf(to) && writer->replaceFile(from, to);
}

void OverlayFileSystem::removeFile(const std::string& path) {
  if (FileSystem* writer = writerOf(path)) writer->removeFile(path);
}

void OverlayFileSystem::removeEmptyFolder(const std::string& path) {
  if (FileSystem* writer = writerOf(path)) writer->removeEmptyFolder(path);
}

void OverlayFileSystem::removeTree(const std::string& path) {
  if (FileSystem* writer = writerOf(path)) writer->removeTree(path);
}

bool OverlayFileSystem::moveFolder(const std::string& from, const std::string& to) {
  FileSystem* writer = writerOf(from);
  return writer && writer == writerOf(to) && writer->moveFolder(from, to);
}

FolderCreation OverlayFileSystem::makeDirectory(const std::string& path) {
  if (FileSystem* writer = writerOf(path)) return writer->makeDirectory(path);
  // Without a writer, a folder already on the disk still counts as existing, so a caller that only
  // needs it there can go on.
  return disk_.isDirectory(path) ? FolderCreation::AlreadyExists : FolderCreation::Failed;
}

std::optional<long long> OverlayFileSystem::modifiedAt(const std::string& path) {
  // The two sides keep separate clocks, so compare only times from the same side.
  return inMemory(path) ? memory_.modifiedAt(path) : disk_.modifiedAt(path);
}

std::optional<std::vector<std::string>> OverlayFileSystem::fileNames(const std::string& folder) {
  // fileNames() is protected in the other file systems, so the public listing is used, with "*" to
  // let every name through.
  return (inMemory(folder) ? static_cast<FileSystem&>(memory_) : disk_).listDirectory(folder, "*");
}

std::optional<std::vector<std::string>> OverlayFileSystem::folderNames(const std::string& folder) {
  return (inMemory(folder) ? static_cast<FileSystem&>(memory_) : disk_).listFolders(folder);
}

}  // namespace platform
