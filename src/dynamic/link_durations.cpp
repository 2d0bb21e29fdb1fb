// Open links by pair, closed at the first sample without them.
#include "dynamic/link_durations.h"

#include <algorithm>
#include <tuple>

namespace {

std::uint64_t keyOf(int a, int b) {
  const auto low = static_cast<std::uint32_t>(std::min(a, b));
  const auto high = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(low) << 32) | high;
}

}  // namespace

void LinkDurations::close(std::uint64_t key, const Open& open, std::optional<int> downSecond) {
  periods_.push_back({static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffffu), open.upSecond, downSecond,
                      static_cast<double>(open.samples) * interval_, open.fromFirstSample || !downSecond});
}

void LinkDurations::record(int second, const std::vector<Link>& links) {
  ++sample_;
  for (const Link& link : links) {
    Open& open = open_[keyOf(link.from, link.to)];
    if (open.samples == 0) {
      open.upSecond = second;
      open.fromFirstSample = sample_ == 1;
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
    close(it->first, it->second, second);
    it = open_.erase(it);
  }
}

std::vector<LinkPeriod> LinkDurations::finish() {
  for (const auto& [key, open] : open_) close(key, open, std::nullopt);
  open_.clear();
  std::sort(periods_.begin(), periods_.end(), [](const LinkPeriod& a, const LinkPeriod& b) {
    return std::tie(a.i, a.j, a.upSecond) < std::tie(b.i, b.j, b.upSecond);
  });
  return periods_;
}
