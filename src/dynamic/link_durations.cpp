// Open links by pair, closed at the first sample without them.
#include "dynamic/link_durations.h"

#include <algorithm>
#include <tuple>

namespace {

// Turns per-sample link lists into up periods. record() keeps one entry per pair in open_, keyed
// with the smaller node in the upper 32 bits so that direction does not matter, and closes entries
// the current sample lacks. finish() closes the rest and sorts by pair and time; the gap functions
// need that order, as they compare neighbouring periods only.
std::uint64_t keyOf(int a, int b) {
  const auto low = static_cast<std::uint32_t>(std::min(a, b));
  const auto high = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(low) << 32) | high;
}

}  // namespace

void LinkDurations::close(std::uint64_t key, const Open& open, std::optional<int> downSecond, bool nodeLeft) {
  // Duration counts samples, not elapsed seconds: 3 samples at an interval of 2 last 6.
  periods_.push_back({static_cast<double>(open.samples) * interval_, static_cast<int>(key >> 32),
                      static_cast<int>(key & 0xffffffffu), open.upSecond, downSecond,
                      nodeLeft || open.fromFirstSample || !downSecond, nodeLeft && downSecond.has_value(), open.nodeCame});
}

void LinkDurations::record(int second, const std::vector<Link>& links, const PresentNodes& present) {
  ++sample_;
  for (const Link& link : links) {
    // A missing pair is created here with samples 0, which marks it as new below.
    Open& open = open_[keyOf(link.from, link.to)];
    if (open.samples == 0) {
      open.upSecond = second;
      // Up from the first sample, or from the sample one of its nodes came.
      open.nodeCame = sample_ > 1 && (!previousPresent_.has(link.from) || !previousPresent_.has(link.to));
      open.fromFirstSample = sample_ == 1 || open.nodeCame;
    }
    if (open.lastSeen == sample_) continue;  // a pair listed twice
    ++open.samples;
    open.lastSeen = sample_;
  }
  for (auto it = open_.begin(); it != open_.end();) {
    if (it->second.lastSeen == sample_) {
      ++it;
      continue;
    }
    // The key gives back the pair, to tell a real break from a node that left.
    const int i = static_cast<int>(it->first >> 32), j = static_cast<int>(it->first & 0xffffffffu);
    close(it->first, it->second, second, !present.has(i) || !present.has(j));
    it = open_.erase(it);
  }
  // Replaced last, since new links above are checked against the previous sample's nodes.
  previousPresent_ = present;
}

namespace {

// Needs k >= 1. A period without a down second has no gap after it.
bool gapBefore(const LinkPeriods& periods, size_t k) {
  const LinkPeriod &before = periods[k - 1], &after = periods[k];
  return before.i == after.i && before.j == after.j && before.downSecond && !before.nodeLeft && !after.nodeCame;
}

}  // namespace

size_t intercontactCount(const LinkPeriods& periods) {
  size_t count = 0;
  for (size_t k = 1; k < periods.size(); ++k) count += gapBefore(periods, k) ? 1 : 0;
  return count;
}

void forEachIntercontact(const LinkPeriods& periods, const std::function<void(const Intercontact&)>& take) {
  for (size_t k = 1; k < periods.size(); ++k) {
    if (gapBefore(periods, k)) take({periods[k].i, periods[k].j, *periods[k - 1].downSecond, periods[k].upSecond});
  }
}

LinkPeriods LinkDurations::finish() {
  // close() leaves open_ alone, so the loop may call it; the map is emptied afterwards.
  for (const auto& [key, open] : open_) close(key, open, std::nullopt, false);
  open_.clear();
  std::sort(periods_.begin(), periods_.end(), [](const LinkPeriod& a, const LinkPeriod& b) {
    return std::tie(a.i, a.j, a.upSecond) < std::tie(b.i, b.j, b.upSecond);
  });
  // The periods move out to the caller, so this belongs at the end of a run.
  return std::move(periods_);
}
