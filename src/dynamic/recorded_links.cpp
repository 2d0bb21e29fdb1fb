#include "dynamic/recorded_links.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A sample index from a ratio of times that should be whole: within a billionth of a whole number
// it is that number.
double tolerance(double x) { return 1e-9 * std::max(1.0, std::abs(x)); }
long long ceilOf(double x) { return static_cast<long long>(std::ceil(x - tolerance(x))); }
long long floorOf(double x) { return static_cast<long long>(std::floor(x + tolerance(x))); }

}  // namespace

class RecordedLinks::Span : public LinkSpan {
 public:
  Span(int nodeCount, int first, std::vector<std::vector<Link>> links) : nodeCount_(nodeCount), first_(first), links_(std::move(links)) {}

  SampleNodes nodesAt(int second, bool) const override {
    SampleNodes nodes;
    nodes.second = second;
    nodes.present = PresentNodes::everyone(nodeCount_);
    return nodes;
  }

  std::vector<Link> linksAmong(const SampleNodes& nodes, double) const override {
    const long long at = static_cast<long long>(nodes.second) - first_;
    return at >= 0 && at < static_cast<long long>(links_.size()) ? links_[static_cast<size_t>(at)] : std::vector<Link>{};
  }

 private:
  int nodeCount_;
  int first_;
  std::vector<std::vector<Link>> links_;  // sample first_ + k's, by pair
};

RecordedLinks::RecordedLinks(const ContactTrace& trace, double interval) : nodeCount_(static_cast<int>(trace.ids.size())) {
  const double t0 = trace.first;
  const long long most = std::numeric_limits<int>::max() - 1;
  std::vector<Run> runs;
  runs.reserve(trace.contacts.size());
  for (const RecordedContact& contact : trace.contacts) {
    // Closed [start, end] meets (s - interval, s] from the first s >= start to the last
    // s - interval < end. A tij line's step (start, end] holds its samples at an interval no longer
    // than the step (s > start, s <= end), and meets them as a closed one does at a longer one.
    const double from = (contact.start - t0) / interval, to = (contact.end - t0) / interval;
    const bool within = contact.startOpen && interval <= contact.end - contact.start;
    const long long first = std::max(0LL, contact.startOpen ? floorOf(from) + 1 : ceilOf(from));
    const long long last = std::min(most - 1, within ? floorOf(to) : ceilOf(to));
    if (first <= last) runs.push_back({static_cast<int>(first), static_cast<int>(last), contact.a, contact.b});
    samples_ = std::max(samples_, static_cast<int>(std::min(most, last + 1)));
  }
  std::sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) {
    return std::tie(x.a, x.b, x.first, x.last) < std::tie(y.a, y.b, y.first, y.last);
  });
  for (const Run& run : runs) {
    Run* previous = runs_.empty() ? nullptr : &runs_.back();
    if (previous && previous->a == run.a && previous->b == run.b && run.first <= previous->last + 1) {
      previous->last = std::max(previous->last, run.last);
    } else {
      runs_.push_back(run);
    }
  }
  std::stable_sort(runs_.begin(), runs_.end(), [](const Run& x, const Run& y) { return x.first < y.first; });
}

std::shared_ptr<const LinkSpan> RecordedLinks::span(int first, int last) const {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const Held& held : held_) {
      if (held.first == first && held.last == last) return held.span;
    }
  }
  std::shared_ptr<const Span> built = build(first, last);
  const std::lock_guard<std::mutex> lock(mutex_);
  if (held_.size() >= 3) held_.erase(held_.begin());
  held_.push_back({first, last, built});
  return built;
}

std::shared_ptr<const RecordedLinks::Span> RecordedLinks::build(int first, int last) const {
  std::vector<std::vector<Link>> links(static_cast<size_t>(std::max(0, last - first + 1)));
  const auto end = std::upper_bound(runs_.begin(), runs_.end(), last, [](int at, const Run& run) { return at < run.first; });
  for (auto run = runs_.begin(); run != end; ++run) {
    for (int s = std::max(first, run->first); s <= std::min(last, run->last); ++s) {
      links[static_cast<size_t>(s - first)].push_back({run->a, run->b, 0});
    }
  }
  for (std::vector<Link>& sample : links) {
    std::sort(sample.begin(), sample.end(), [](const Link& x, const Link& y) { return std::tie(x.from, x.to) < std::tie(y.from, y.to); });
  }
  return std::make_shared<Span>(nodeCount_, first, std::move(links));
}
