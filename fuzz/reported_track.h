// What the targets of the reported-position readers share: where the tracks they read put each
// node.
#pragma once

#include <optional>

#include "scenario/track.h"

inline void walkTracks(const std::optional<TrackScenario>& scenario) {
  if (!scenario) return;
  for (const NodeTrack& track : scenario->nodes) {
    for (double t : {0.0, 0.5, scenario->lastTime / 2, scenario->lastTime}) trackAt(track, t);
  }
}
