// "manetstat playback": an analysed run as one self-contained HTML page that plays it
// (plot/playback_page.h): its trace's samples in a window, its samples.csv at a range.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>

#include "core/run_context.h"

struct PlaybackSettings {
  std::string path;            // the run's folder, or its trace
  std::optional<int> range;    // the range drawn first; else the run's first
  std::optional<double> from;  // seconds
  std::optional<double> to;
  std::string output;          // the page; default <run folder>/playback.html
  size_t sizeLimit = 20000000;  // bytes of positions: above it every k-th sample is kept
};

// Writes the page; false with the message (naming the flag or the file) in problem. Says on out
// where the page went, and the thinning when there was one.
bool writePlayback(RunContext& context, const PlaybackSettings& settings, std::ostream& out, std::string& problem);
