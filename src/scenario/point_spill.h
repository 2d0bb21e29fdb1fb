// Reported points that wait in a scratch file: a reader of a long input moves what it has gathered
// to a scratch file of the run's file system whenever it holds more than a budget of points, so
// its memory is bounded by the budget and the nodes, not by the input; each node's points are read
// back when it is sampled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/filesystem.h"
#include "scenario/track_point.h"

// A run of one node's points in the spill.
struct SpilledPoints {
  std::int64_t offset = 0;  // in points from the start of the file
  std::size_t count = 0;
};

// The points a reader holds before it spills them: about 64 MB.
inline constexpr std::size_t kSpillBudget = std::size_t{1} << 21;

// Where a reader spills, and past how many points held (RunContext::spillBudget; tests make it
// small). Without a file system, the disk's.
struct SpillPlace {
  platform::FileSystem* files = nullptr;
  std::size_t budget = kSpillBudget;
};

// The points, raw, in a scratch file of files (FileSystem::scratchFile: on the disk without a
// name, gone when the run ends). Failures to make, write or read it throw std::runtime_error
// naming where it lies.
class PointSpill {
 public:
  explicit PointSpill(platform::FileSystem& files);
  SpilledPoints append(const std::vector<TrackPoint>& points);
  void read(const SpilledPoints& run, std::vector<TrackPoint>& into) const;  // appends
  void rewrite(const SpilledPoints& run, const TrackPoint* points);           // the same count

 private:
  // Throws: what could not be done, and why (else the system's last error).
  [[noreturn]] void fail(const char* what, const std::string& why = "") const;
  void seek(std::int64_t point) const;

  std::string where_;
  std::unique_ptr<std::iostream> file_;
  std::int64_t end_ = 0;  // points written
};
