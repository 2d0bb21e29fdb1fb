// One line on standard error that tells how long work is going on, rewritten in place, when
// standard error is a terminal; silent otherwise, so logs and CI stay clean.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace platform {

// True when standard error is a terminal.
bool errorsGoToTerminal();

class ProgressLine {
 public:
  ProgressLine() = default;
  ProgressLine(std::ostream& out, bool enabled) : out_(&out), enabled_(enabled) {}

  // Work on scenario index (from 1) of count begins.
  void scenario(int index, int count, const std::string& name);
  // done of total samples of the current trace are taken; redrawn a few times a second.
  void samples(long long done, long long total);
  // Removes the line.
  void clear();

 private:
  void draw();

  std::ostream* out_ = nullptr;
  bool enabled_ = false;
  std::string scenario_;
  long long done_ = 0, total_ = 0;
  std::chrono::steady_clock::time_point started_, drawn_;
};

}  // namespace platform
