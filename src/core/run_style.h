// How a run started with flags goes beyond a command file's run, which keeps its files
// and messages byte for byte. The front end chooses the style once; settings carry it whole.
#pragma once

struct RunStyle {
  // An input's faults fail it with their words and lines not understood are counted; an empty
  // selection says what was looked for.
  bool namesInputFaults = false;
  // Snapshots of other seconds, plots/ and *.tmp that an earlier run left in a results folder go
  // (the run log says how many).
  bool removesStale = false;
  // A trace of fewer nodes is "Invalid number of nodes" (a flag run analyses a single node).
  int minimumNodes = 2;
  // A snapshot time without a sample takes the nearest sample, and the console says so.
  bool nearestSnapshot = false;
  // Every path composed for a scenario is spelt with "/".
  bool slashes = false;
  // A summary fails without every scenario's tidy table.
  bool tableRequired = false;
};

inline constexpr RunStyle kCommandFileStyle{};
inline constexpr RunStyle kFlagStyle{true, true, 1, true, true, true};
