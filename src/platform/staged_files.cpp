// Temporary files beside their final places, moved over them together.
#include "platform/staged_files.h"

namespace platform {

// The entry is added before the place is looked up, so an unusable path or a failed opening leaves
// an entry without a stream, which commit then reports. The stream belongs to the entry, so the
// pointer handed out ends with commit or discard.
std::ostream* StagedFiles::create(const std::string& path) {
  Staged& file = staged_.emplace_back();
  const WritePlace place = files_.writePlace(path);
  file.path = place.path;
  file.asked = path;
  file.direct = place.kind == WritePlace::Kind::Direct;
  if (place.kind == WritePlace::Kind::Unusable) return nullptr;
  file.out = files_.openForWriting(file.direct ? file.path : file.path + kTemporarySuffix);
  return file.out.get();
}

std::ostream* StagedFiles::createIfPossible(const std::string& path) {
  std::ostream* out = create(path);
  // create adds its entry even when it fails; left in the list, it would make commit refuse the
  // whole set.
  if (!out) staged_.pop_back();
  return out;
}

std::optional<std::string> StagedFiles::commit(bool* moveFailed) {
  if (moveFailed != nullptr) *moveFailed = false;
  std::optional<std::string> failed;
  for (Staged& file : staged_) {
    // Buffered bytes are pushed out first, so a full disk shows in fail() while nothing has been
    // moved yet.
    if (file.out) file.out->flush();
    if (!failed && (!file.out || file.out->fail())) failed = file.asked;
  }
  if (failed) {
    discard();
    return failed;
  }
  for (Staged& file : staged_) file.out.reset();  // closed before they are moved
  // Each earlier file is set aside until the whole set is in place, so that a move that fails
  // puts every earlier file back: the folder never mixes two runs.
  std::vector<Moved> moved;
  for (const Staged& file : staged_) {
    if (file.direct) continue;
    const std::string aside = file.path + kEarlierSuffix;
    const bool hadEarlier = files_.pathExists(file.path) && !files_.isDirectory(file.path);
    if ((hadEarlier && !files_.replaceFile(file.path, aside)) || !files_.replaceFile(file.path + kTemporarySuffix, file.path)) {
      // The file at hand is not in moved yet, so rollBack cannot restore it. It needs that only
      // when it was set aside and the second move failed; when setting it aside failed, it is
      // still in its place.
      if (hadEarlier && !files_.pathExists(file.path)) files_.replaceFile(aside, file.path);
      rollBack(moved);
      if (moveFailed != nullptr) *moveFailed = true;
      // Copied because file refers into staged_, which is cleared below.
      const std::string path = file.asked;
      // The streams are closed and null by now, so discard would skip these temporaries.
      for (const Staged& left : staged_) {
        if (!left.direct) files_.removeFile(left.path + kTemporarySuffix);
      }
      staged_.clear();
      return path;
    }
    moved.push_back({file.path, hadEarlier});
  }
  for (const Moved& file : moved) {
    if (file.hadEarlier) files_.removeFile(file.path + kEarlierSuffix);
  }
  staged_.clear();
  return std::nullopt;
}

void StagedFiles::rollBack(const std::vector<Moved>& moved) {
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    if (it->hadEarlier) {
      files_.replaceFile(it->path + kEarlierSuffix, it->path);
    } else {
      files_.removeFile(it->path);
    }
  }
}

void StagedFiles::discard() {
  for (Staged& file : staged_) {
    if (!file.out) continue;
    file.out.reset();
    if (!file.direct) files_.removeFile(file.path + kTemporarySuffix);
  }
  staged_.clear();
}

}  // namespace platform
