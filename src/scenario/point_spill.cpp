// Points written raw to an unnamed temporary file and read back bit for bit.
#include "scenario/point_spill.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace {

std::atomic<std::size_t> budget{kSpillBudget};

// The temporary folder: TMPDIR, else /tmp.
std::string temporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder && *folder ? folder : "/tmp";
}

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string("the temporary file for reported points in ") + temporaryFolder() + " could not be " +
                           what + ": " + std::strerror(errno) + " (TMPDIR names another folder)");
}

// A new file of the temporary folder (TMPDIR, else /tmp) that no name reaches: made with
// mkstemp (the owner's alone, never one that was there), its name removed at once.
std::FILE* unnamedFile() {
  std::string path = temporaryFolder() + "/manetstat-points-XXXXXX";
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) return nullptr;
  unlink(path.c_str());
  std::FILE* file = fdopen(descriptor, "w+b");
  if (!file) close(descriptor);
  return file;
}

}  // namespace

void setSpillBudget(std::size_t points) { budget = points > 0 ? points : kSpillBudget; }

std::size_t spillBudget() { return budget; }

PointSpill::PointSpill() : file_(unnamedFile()) {
  if (!file_) fail("made");
}

void PointSpill::seek(std::int64_t point) const {
  if (fseeko(file_.get(), static_cast<off_t>(point * static_cast<std::int64_t>(sizeof(TrackPoint))), SEEK_SET) != 0) fail("read");
}

SpilledPoints PointSpill::append(const std::vector<TrackPoint>& points) {
  seek(end_);
  // Flushed at once: a full folder is said as a failed write, not later as a failed read.
  if (std::fwrite(points.data(), sizeof(TrackPoint), points.size(), file_.get()) != points.size() || std::fflush(file_.get()) != 0) {
    fail("written");
  }
  const SpilledPoints run{end_, points.size()};
  end_ += static_cast<std::int64_t>(points.size());
  return run;
}

void PointSpill::read(const SpilledPoints& run, std::vector<TrackPoint>& into) const {
  const std::size_t before = into.size();
  into.resize(before + run.count);
  seek(run.offset);
  if (std::fread(into.data() + before, sizeof(TrackPoint), run.count, file_.get()) != run.count) fail("read");
}

void PointSpill::rewrite(const SpilledPoints& run, const TrackPoint* points) {
  seek(run.offset);
  if (std::fwrite(points, sizeof(TrackPoint), run.count, file_.get()) != run.count || std::fflush(file_.get()) != 0) fail("written");
}
