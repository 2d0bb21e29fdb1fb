// Points written raw to an unnamed temporary file and read back bit for bit.
#include "scenario/point_spill.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace {

std::atomic<std::size_t> budget{kSpillBudget};

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string("the temporary file for reported points could not be ") + what + ": " +
                           std::strerror(errno) + " (is the temporary folder full?)");
}

}  // namespace

void setSpillBudget(std::size_t points) { budget = points > 0 ? points : kSpillBudget; }

std::size_t spillBudget() { return budget; }

PointSpill::PointSpill() : file_(std::tmpfile()) {
  if (!file_) fail("made");
}

void PointSpill::seek(std::int64_t point) const {
  if (fseeko(file_.get(), static_cast<off_t>(point * static_cast<std::int64_t>(sizeof(TrackPoint))), SEEK_SET) != 0) fail("read");
}

SpilledPoints PointSpill::append(const std::vector<TrackPoint>& points) {
  seek(end_);
  if (std::fwrite(points.data(), sizeof(TrackPoint), points.size(), file_.get()) != points.size()) fail("written");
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
  if (std::fwrite(points, sizeof(TrackPoint), run.count, file_.get()) != run.count) fail("written");
}
