// Files an earlier run left in a scenario's output folder that this run would not have written:
// removed so the folder holds one run's results. Inputs, traces and the other analysis's files
// are never touched.
#pragma once

#include <string>

#include "platform/filesystem.h"

struct StaleFiles {
  // Snapshots ("graphViz_<N>.dot", or "graphViz_static.dot" when static is set, with the PNG and
  // the drawing plot made of them) other than the one this run wrote (empty: none).
  bool snapshots = false;
  bool staticSnapshot = false;
  std::string kept;
  bool plots = false;        // the "plots" folder of pictures drawn from the earlier tables
  bool temporaries = false;  // "*.tmp" left by a run that was killed
};

// Removes them from folder; how many files went.
int removeStaleFiles(platform::FileSystem& files, const std::string& folder, const StaleFiles& stale);
