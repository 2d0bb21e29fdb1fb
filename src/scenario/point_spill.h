// Reported points that wait on disk: a reader of a long input moves what it has gathered to an
// unnamed temporary file whenever it holds more than a budget of points, so its memory is bounded
// by the budget and the nodes, not by the input; each node's points are read back when it is
// sampled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "scenario/track_point.h"

// A run of one node's points in the spill.
struct SpilledPoints {
  std::int64_t offset = 0;  // in points from the start of the file
  std::size_t count = 0;
};

// The points a reader holds before it spills them: about 64 MB.
inline constexpr std::size_t kSpillBudget = std::size_t{1} << 21;

// The budget of the readers from now on (the tests make it small); 0 restores kSpillBudget.
void setSpillBudget(std::size_t points);
std::size_t spillBudget();

// The file, in TMPDIR (else /tmp) without a name, so the system removes it when it is closed or the
// process ends. Failures to make, write or read it throw std::runtime_error naming the folder.
class PointSpill {
 public:
  PointSpill();
  SpilledPoints append(const std::vector<TrackPoint>& points);
  void read(const SpilledPoints& run, std::vector<TrackPoint>& into) const;  // appends
  void rewrite(const SpilledPoints& run, const TrackPoint* points);           // the same count

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Close> file_;
  std::int64_t end_ = 0;  // points written
  void seek(std::int64_t point) const;
};
