// The progress line: scenario, sample, rate and time left.
#include "platform/progress.h"

#include <unistd.h>

#include <cstdio>

namespace platform {

bool errorsGoToTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void ProgressLine::scenario(int index, int count, const std::string& name) {
  if (!enabled_) return;
  scenario_ = "scenario " + std::to_string(index) + " of " + std::to_string(count) + " (" + name + ")";
  // A zero total leaves the sample part out of draw() and makes the next samples() call with a
  // nonzero total restart the clock.
  done_ = total_ = 0;
  draw();
}

void ProgressLine::samples(long long done, long long total) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (done <= 1 || total_ != total) started_ = now;
  done_ = done;
  total_ = total;
  // Redraws at most every 200 ms, but the last sample is always drawn, so the line does not stop
  // short of the total.
  if (done < total && now - drawn_ < std::chrono::milliseconds(200)) return;
  draw();
}

void ProgressLine::draw() {
  const auto now = std::chrono::steady_clock::now();
  drawn_ = now;
  std::string line = scenario_;
  if (total_ > 0) {
    const double seconds = std::chrono::duration<double>(now - started_).count();
    // The average since started_, which also gives the time left: 50 of 200 samples in 5 s is 10
    // samples/s, so 15 s remain. A rate of 0 prints 0 s instead of dividing by it.
    const double rate = seconds > 0 ? static_cast<double>(done_) / seconds : 0;
    char text[160];
    std::snprintf(text, sizeof text, "%ssample %lld of %lld, %.0f samples/s, %.0f s left", line.empty() ? "" : ", ",
                  done_, total_, rate, rate > 0 ? static_cast<double>(total_ - done_) / rate : 0.0);
    line += text;
  }
  *out_ << "\r\x1b[K" << line << std::flush;
}

void ProgressLine::clear() {
  if (enabled_) *out_ << "\r\x1b[K" << std::flush;
}

}  // namespace platform
