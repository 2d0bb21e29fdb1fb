// Temporary files beside their final places, moved over them together.
#include "platform/staged_files.h"

namespace platform {

std::ostream* StagedFiles::create(const std::string& path) {
  Staged& file = staged_.emplace_back();
  file.path = path;
  file.out = files_.openForWriting(path + kTemporarySuffix);
  return file.out.get();
}

std::optional<std::string> StagedFiles::commit(bool* moveFailed) {
  if (moveFailed != nullptr) *moveFailed = false;
  std::optional<std::string> failed;
  for (Staged& file : staged_) {
    if (file.out) file.out->flush();
    if (!failed && (!file.out || file.out->fail())) failed = file.path;
  }
  if (failed) {
    discard();
    return failed;
  }
  while (!staged_.empty()) {
    Staged& file = staged_.front();
    file.out.reset();  // closed before it is moved
    if (!files_.replaceFile(file.path + kTemporarySuffix, file.path)) {
      const std::string path = file.path;
      files_.removeFile(path + kTemporarySuffix);
      staged_.pop_front();
      if (moveFailed != nullptr) *moveFailed = true;
      discard();
      return path;
    }
    staged_.pop_front();
  }
  return std::nullopt;
}

void StagedFiles::discard() {
  for (Staged& file : staged_) {
    if (!file.out) continue;
    file.out.reset();
    files_.removeFile(file.path + kTemporarySuffix);
  }
  staged_.clear();
}

}  // namespace platform
