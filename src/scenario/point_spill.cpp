// Points written raw to a scratch file and read back bit for bit.
#include "scenario/point_spill.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

// Appends runs of points to one scratch file and hands back where each lies, so that a run can
// later be read or overwritten in place. The raw bytes suit only the program that wrote them.
// Reads and writes share one stream, so each operation seeks first, and a failure throws.
PointSpill::PointSpill(platform::FileSystem& files) {
  std::string why;
  file_ = files.scratchFile(where_, why);
  if (!file_) fail("made", why);
}

void PointSpill::fail(const char* what, const std::string& why) const {
  throw std::runtime_error("the temporary file for reported points in " + where_ + " could not be " + what + ": " +
                           (why.empty() ? std::string(std::strerror(errno)) : why) + " (TMPDIR names another folder)");
}

void PointSpill::seek(std::int64_t point) const {
  const std::streamoff at = static_cast<std::streamoff>(point) * static_cast<std::streamoff>(sizeof(TrackPoint));
  // A read that hit the end leaves error flags set, and with them the seeks would fail.
  file_->clear();
  file_->seekg(at);
  file_->seekp(at);
  if (!*file_) fail("read");
}

SpilledPoints PointSpill::append(const std::vector<TrackPoint>& points) {
  seek(end_);
  // Flushed at once: a full folder is said as a failed write, not later as a failed read.
  file_->write(reinterpret_cast<const char*>(points.data()), static_cast<std::streamsize>(points.size() * sizeof(TrackPoint)));
  if (!file_->flush()) fail("written");
  // Taken before end_ moves: with end_ at 100, 50 points give offset 100 and count 50, and end_
  // becomes 150.
  const SpilledPoints run{end_, points.size()};
  end_ += static_cast<std::int64_t>(points.size());
  return run;
}

void PointSpill::read(const SpilledPoints& run, std::vector<TrackPoint>& into) const {
  const std::size_t before = into.size();
  into.resize(before + run.count);
  seek(run.offset);
  const auto bytes = static_cast<std::streamsize>(run.count * sizeof(TrackPoint));
  // Fills only the new tail, so the points already in the vector stay.
  file_->read(reinterpret_cast<char*>(into.data() + before), bytes);
  if (file_->gcount() != bytes) fail("read");
}

// points must hold at least run.count entries. The run keeps its place and length, so end_ does
// not change.
void PointSpill::rewrite(const SpilledPoints& run, const TrackPoint* points) {
  seek(run.offset);
  file_->write(reinterpret_cast<const char*>(points), static_cast<std::streamsize>(run.count * sizeof(TrackPoint)));
  if (!file_->flush()) fail("written");
}
