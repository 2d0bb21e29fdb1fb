// Temporary files beside their final places, moved over them together.
#include "platform/staged_files.h"

#include "platform/filesystem.h"

namespace platform {

std::ofstream& StagedFiles::create(const std::string& path) {
  Staged& file = files_.emplace_back();
  file.path = path;
  file.out = openForWriting(path + kTemporarySuffix);
  file.created = file.out.is_open();
  return file.out;
}

std::optional<std::string> StagedFiles::commit(bool* moveFailed) {
  if (moveFailed != nullptr) *moveFailed = false;
  std::optional<std::string> failed;
  for (Staged& file : files_) {
    file.out.close();
    if (!failed && (!file.created || file.out.fail())) failed = file.path;
  }
  if (failed) {
    discard();
    return failed;
  }
  while (!files_.empty()) {
    const std::string path = files_.front().path;
    if (!replaceFile(path + kTemporarySuffix, path)) {
      if (moveFailed != nullptr) *moveFailed = true;
      discard();
      return path;
    }
    files_.pop_front();
  }
  return std::nullopt;
}

void StagedFiles::discard() {
  for (Staged& file : files_) {
    file.out.close();
    if (file.created) removeFile(file.path + kTemporarySuffix);
  }
  files_.clear();
}

}  // namespace platform
