// How long links last: a link between nodes i < j is up from the first sample at which they are
// in range to the first later sample at which they are not; it lasts the samples it was up times
// the refresh interval. A link up at the first sample or still up at the last is censored.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/present_nodes.h"
#include "topology/links.h"

struct LinkPeriod {  // 32 bytes: a city's run holds millions until its end
  double duration = 0;            // seconds
  int i = 0;
  int j = 0;
  int upSecond = 0;
  std::optional<int> downSecond;  // none for a link still up at the last sample
  bool censored = false;
  bool nodeLeft = false;          // it ended because a node left: no break
  bool nodeCame = false;          // it began because a node came
};

// A run's periods, in blocks rather than one array: a vector of millions would hold two copies
// (and room for a third) while it grows.
using LinkPeriods = std::deque<LinkPeriod>;

// The time between a pair's link going down and coming up again, in records (samples' indices).
struct Intercontact {
  int i = 0;
  int j = 0;
  int fromSecond = 0;  // the first sample without the link
  int toSecond = 0;    // the sample it is up again
};

// The inter-contact gaps of periods ordered by pair and up second: between two consecutive periods
// of a pair, unless the first ended because a node left or the second began because one came.
// Each is handed to take in that order, never held (a city's run has millions).
size_t intercontactCount(const LinkPeriods& periods);
void forEachIntercontact(const LinkPeriods& periods, const std::function<void(const Intercontact&)>& take);

class LinkDurations {
 public:
  explicit LinkDurations(double interval) : interval_(interval) {}

  // Takes the links of the sample at second, in sample order. present censors a link that ends
  // because a node left or starts because one came.
  void record(int second, const std::vector<Link>& links, const PresentNodes& present);

  // Every period, the links still up closed as censored, ordered by i, j and up second.
  LinkPeriods finish();

 private:
  struct Open {
    int upSecond = 0;
    std::int64_t samples = 0;
    bool fromFirstSample = false;
    bool nodeCame = false;
    std::int64_t lastSeen = 0;
  };
  void close(std::uint64_t key, const Open& open, std::optional<int> downSecond, bool nodeLeft);

  double interval_;
  std::int64_t sample_ = 0;
  std::unordered_map<std::uint64_t, Open> open_;
  PresentNodes previousPresent_;
  LinkPeriods periods_;
};
