// Messages of every source of a start, one bit each, spread sample by sample.
#include "dynamic/journeys.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <numeric>

#include <boost/math/distributions/students_t.hpp>

#include "core/number_text.h"

#include "core/csv.h"
#include "topology/figures.h"

namespace {

int bitCount(std::uint64_t word) { return static_cast<int>(std::bitset<64>(word).count()); }

// The present nodes grouped by connected component: members[componentStart[c]] up to
// members[componentStart[c + 1] - 1] are component c's.
void componentsOf(const std::vector<Link>& links, const PresentNodes& present, std::vector<int>& members,
                  std::vector<int>& componentStart) {
  const size_t n = static_cast<size_t>(present.nodeCount());
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  // Halves the path as it climbs: each visited node is pointed at its grandparent, which shortens
  // later searches.
  const auto root = [&](int v) {
    while (parent[static_cast<size_t>(v)] != v) v = parent[static_cast<size_t>(v)] = parent[static_cast<size_t>(parent[static_cast<size_t>(v)])];
    return v;
  };
  for (const Link& link : links) {
    const int a = root(link.from), b = root(link.to);
    if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
  }
  // The label sits at the root's entry only, so a member finds it through root(v). Absent nodes
  // are skipped, and a present node without links forms a component of one.
  std::vector<int> label(n, -1), sizes;
  for (int v = 0; v < static_cast<int>(n); ++v) {
    if (!present.has(v)) continue;
    int& own = label[static_cast<size_t>(root(v))];
    if (own < 0) {
      own = static_cast<int>(sizes.size());
      sizes.push_back(0);
    }
    ++sizes[static_cast<size_t>(own)];
  }
  // Running sums of the sizes: 2, 1 and 3 give the starts 0, 2, 3 and 6, the last being the number
  // of members.
  componentStart.assign(sizes.size() + 1, 0);
  for (size_t c = 0; c < sizes.size(); ++c) componentStart[c + 1] = componentStart[c] + sizes[c];
  members.assign(static_cast<size_t>(componentStart.back()), 0);
  std::vector<int> next(componentStart.begin(), componentStart.end() - 1);
  for (int v = 0; v < static_cast<int>(n); ++v) {
    if (present.has(v)) members[static_cast<size_t>(next[static_cast<size_t>(label[static_cast<size_t>(root(v))])]++)] = v;
  }
}

// The delay at rank (0-based) of arrivals ordered by delay.
double delayAtRank(const std::vector<std::pair<double, long long>>& arrivals, long long rank) {
  // Steps over whole groups: with 3 arrivals at 0 s and 2 at 10 s, rank 3 becomes rank 0 of the
  // second group, so 10 s. An empty list or a rank past the end gives NAN.
  for (const auto& [delay, count] : arrivals) {
    if (rank < count) return delay;
    rank -= count;
  }
  return NAN;
}

}  // namespace

// A last presence of -1 lies before every start's sample, so a node never seen is no target.
Journeys::Journeys(const JourneySettings& settings, int nodeCount, const SampleClock& clock)
    : settings_(settings), nodeCount_(nodeCount), clock_(clock), lastPresent_(static_cast<size_t>(nodeCount), -1) {}

void Journeys::startMessages(int second, const PresentNodes& present) {
  Start& start = starts_.emplace_back();
  start.second = second;
  start.sample = samples_;
  const std::vector<int> members = present.members();
  const int count = static_cast<int>(members.size());
  if (settings_.sources > 0 && settings_.sources < count) {
    // The draw gives places in the list of present nodes, not node numbers, hence the look-up in
    // members.
    for (int k : sampleSources(count, settings_.sources, settings_.seed, static_cast<std::uint64_t>(second))) {
      start.sources.push_back(members[static_cast<size_t>(k)]);
    }
  } else {
    start.sources = members;
  }
  // Rounded up to whole words: 64 sources take one word, 65 take two, none take zero.
  start.words = (start.sources.size() + 63) / 64;
  start.carried.assign(static_cast<size_t>(nodeCount_) * start.words, 0);
  for (size_t k = 0; k < start.sources.size(); ++k) {
    // Bit k stands for the k-th source of this start, not for node k: source 70 is bit 6 of the
    // node's second word. Setting it here, before the first spread, keeps a source's own message
    // out of the arrivals.
    start.carried[static_cast<size_t>(start.sources[k]) * start.words + k / 64] |= std::uint64_t{1} << (k % 64);
  }
}

// The order matters: presence is noted and a due start created before the spreading, so a new
// start already spreads over this sample's links and can have arrivals at delay 0. samples_ moves
// on last, because the steps before it use it as this sample's index.
void Journeys::record(int second, const std::vector<Link>& links, const PresentNodes& present) {
  for (int node = 0; node < nodeCount_; ++node) {
    if (present.has(node)) lastPresent_[static_cast<size_t>(node)] = samples_;
  }
  // startEvery must be at least 1, as it divides here; 3 starts messages at samples 0, 3, 6 and so
  // on.
  if (samples_ % settings_.startEvery == 0) startMessages(second, present);
  std::vector<int> members, componentStart;
  if (settings_.hops == JourneyHops::Component) componentsOf(links, present, members, componentStart);
  for (Start& start : starts_) {
    const std::vector<std::uint64_t> before = start.carried;
    if (settings_.hops == JourneyHops::Component) {
      spreadOverComponents(start, members, componentStart);
    } else {
      spreadOneHop(start, links);
    }
    noteArrivals(start, before, second);
  }
  ++samples_;
}

// Within a component every member ends up with the union of what its members carried, however many
// links lie between them. Components of one node have nothing to exchange.
void Journeys::spreadOverComponents(Start& start, const std::vector<int>& members, const std::vector<int>& componentStart) {
  const size_t words = start.words;
  if (words == 0) return;  // a start with nobody present carries nothing
  std::vector<std::uint64_t> shared(words);
  for (size_t c = 0; c + 1 < componentStart.size(); ++c) {
    const int first = componentStart[c], last = componentStart[c + 1];
    if (last - first < 2) continue;
    std::fill(shared.begin(), shared.end(), 0);
    for (int m = first; m < last; ++m) {
      const std::uint64_t* own = &start.carried[static_cast<size_t>(members[static_cast<size_t>(m)]) * words];
      for (size_t w = 0; w < words; ++w) shared[w] |= own[w];
    }
    for (int m = first; m < last; ++m) {
      // Overwriting loses nothing, since the union already contains the member's own bits.
      std::copy(shared.begin(), shared.end(), start.carried.begin() + static_cast<std::ptrdiff_t>(members[static_cast<size_t>(m)] * words));
    }
  }
}

// Reads from the copy taken before the loop, so a message crosses one link per sample whatever the
// order of links: over 0-1 and 1-2, node 0's message reaches 1 now and 2 in a later sample at the
// earliest.
void Journeys::spreadOneHop(Start& start, const std::vector<Link>& links) {
  const size_t words = start.words;
  const std::vector<std::uint64_t> before = start.carried;
  for (const Link& link : links) {
    const size_t a = static_cast<size_t>(link.from) * words, b = static_cast<size_t>(link.to) * words;
    for (size_t w = 0; w < words; ++w) {
      start.carried[a + w] |= before[b + w];
      start.carried[b + w] |= before[a + w];
    }
  }
}

// Spreading only adds bits, so each pair of node and source is counted once, at its first arrival.
// Entries are appended in sample order and only with a positive count; delayAtRank and the uses of
// arrivals.back() rely on that order.
void Journeys::noteArrivals(Start& start, const std::vector<std::uint64_t>& before, int second) {
  long long reached = 0;
  for (size_t w = 0; w < before.size(); ++w) reached += bitCount(start.carried[w] & ~before[w]);
  if (reached > 0) start.arrivals.emplace_back(clock_.seconds(second) - clock_.seconds(start.second), reached);
}

// Targets are the nodes present at the start's sample or later, less the source itself: 3 sources
// and 10 such nodes make 27 pairs.
long long Journeys::targets(const Start& start) const {
  const long long later = std::count_if(lastPresent_.begin(), lastPresent_.end(), [&](int last) { return last >= start.sample; });
  return static_cast<long long>(start.sources.size()) * (later - 1);
}

std::vector<double> Journeys::reachedShares(const Start& start) const {
  const long long later = std::count_if(lastPresent_.begin(), lastPresent_.end(), [&](int last) { return last >= start.sample; });
  std::vector<double> shares;
  for (size_t k = 0; k < start.sources.size(); ++k) {
    long long reached = -1;  // the source holds its own
    for (int node = 0; node < nodeCount_; ++node) {
      reached += (start.carried[static_cast<size_t>(node) * start.words + k / 64] >> (k % 64)) & 1;
    }
    // With no node but the source there is nothing to reach, and the share is NAN rather than a
    // division by zero.
    shares.push_back(later > 1 ? static_cast<double>(reached) / static_cast<double>(later - 1) : NAN);
  }
  return shares;
}

void Journeys::writeRows(std::ostream& out, const std::string& range) const {
  for (const Start& start : starts_) {
    long long reached = 0;
    double total = 0;
    for (const auto& [delay, count] : start.arrivals) {
      reached += count;
      total += delay * static_cast<double>(count);
    }
    const long long pairs = targets(start);
    // Five arrivals take rank 2; four take the mean of ranks 1 and 2. With none the ranks find
    // nothing, and the row gets NAN.
    const double median = reached % 2 == 1 ? delayAtRank(start.arrivals, reached / 2)
                                           : (delayAtRank(start.arrivals, reached / 2 - 1) + delayAtRank(start.arrivals, reached / 2)) / 2;
    // The nearest rank, counted from 0: for 7 arrivals 6.3 rounds up to 7, so rank 6, the last.
    const long long p90 = static_cast<long long>(std::ceil(0.9 * static_cast<double>(reached))) - 1;
    out << range << ',' << clock_.label(start.second) << ',' << start.sources.size() << ',' << pairs << ','
        << csvNumber(pairs > 0 ? static_cast<double>(reached) / static_cast<double>(pairs) : NAN) << ','
        << csvNumber(reached > 0 ? total / static_cast<double>(reached) : NAN) << ',' << csvNumber(reached > 0 ? median : NAN) << ','
        << csvNumber(reached > 0 ? delayAtRank(start.arrivals, p90) : NAN) << ','
        << csvNumber(reached > 0 ? start.arrivals.back().first : NAN);
    if (settings_.sources > 0) {
      const std::vector<double> shares = reachedShares(start);
      double half = NAN;
      const size_t k = shares.size();
      // When fewer nodes were present than the sources asked for, all of them are sources and no
      // interval is given. One share alone has no spread to estimate, and k - 1 would be 0 degrees
      // of freedom.
      const bool sampled = static_cast<int>(k) == settings_.sources && k >= 2;
      if (sampled) {
        const double mean = std::accumulate(shares.begin(), shares.end(), 0.0) / static_cast<double>(k);
        double squares = 0;
        for (double share : shares) squares += (share - mean) * (share - mean);
        const double quantile = boost::math::quantile(boost::math::students_t(static_cast<double>(k - 1)), 0.975);
        // Half the width of the two-sided 95% interval of the mean share. Shares 0.4 and 0.6 have
        // a standard error of 0.1, and the quantile for one degree of freedom, about 12.7, makes
        // the half-width about 1.27; it is not cut to the range of a share.
        half = quantile * std::sqrt(squares / static_cast<double>(k - 1)) / std::sqrt(static_cast<double>(k));
      }
      // Written even when NAN, so that each row has as many fields as the header.
      out << ',' << csvNumber(half);
    }
    out << '\n';
  }
}

void Journeys::writeDelays(std::ostream& out, const std::string& range) const {
  for (const Start& start : starts_) {
    const std::string label = clock_.label(start.second);
    for (const auto& [delay, count] : start.arrivals) out << range << ',' << label << ',' << csvNumber(delay) << ',' << count << '\n';
  }
}

// Pools the pairs of all starts instead of averaging their shares: 10 of 20 and 0 of 80 give 0.1,
// not 0.25.
double Journeys::reachability() const {
  long long reached = 0, pairs = 0;
  for (const Start& start : starts_) {
    pairs += targets(start);
    for (const auto& arrival : start.arrivals) reached += arrival.second;
  }
  return pairs > 0 ? static_cast<double>(reached) / static_cast<double>(pairs) : NAN;
}

// Weighted by arrivals over all starts; pairs never reached do not enter the mean.
double Journeys::meanDelay() const {
  long long reached = 0;
  double total = 0;
  for (const Start& start : starts_) {
    for (const auto& [delay, count] : start.arrivals) {
      reached += count;
      total += delay * static_cast<double>(count);
    }
  }
  return reached > 0 ? total / static_cast<double>(reached) : NAN;
}

double Journeys::temporalDiameter() const {
  double longest = NAN;
  for (const Start& start : starts_) {
    // The last arrival of a start is its latest. The isnan test is needed because std::max with
    // NAN as its first argument would keep NAN.
    if (!start.arrivals.empty()) longest = std::isnan(longest) ? start.arrivals.back().first : std::max(longest, start.arrivals.back().first);
  }
  return longest;
}

// Journeys hold a bit per node and source for every start until the run ends: refused beyond 4 GB.
std::optional<std::string> journeyMemoryProblem(const JourneySettings& journeys, int nodeCount, size_t samples) {
  const double nodes = nodeCount + 0.0;
  const double sources = journeys.sources > 0 ? std::min(nodes, static_cast<double>(journeys.sources)) : nodes;
  // Rounded up because sample 0 also starts messages: 10 samples with a start every 3 make 4
  // starts.
  const double starts = std::ceil(static_cast<double>(samples) / journeys.startEvery);
  // Mirrors the layout of carried, 8 bytes a word: 1000 nodes, all of them sources, need 16 words
  // each, so 128,000 bytes per start. Computed in double, which keeps large products from
  // overflowing.
  const double bytes = starts * nodes * std::ceil(sources / 64) * 8;
  if (bytes <= 4e9) return std::nullopt;
  return "--journeys would hold " + formatNumber(bytes / 1e9, 3) + " GB (" + formatNumber(starts) + " starts of " +
         formatNumber(sources) + " sources over " + formatNumber(nodes) + " nodes): give --sources K or a longer --journey-every";
}

std::variant<int, std::string> startEveryOf(const JourneyRequest& request, double sampleSeconds) {
  const double ratio = request.every / sampleSeconds;
  const double whole = std::round(ratio);
  // The tolerance is relative, so 0.3 / 0.1, which falls just short of 3 in binary, still gives 3.
  // The bounds refuse a ratio that rounds to 0 and keep the cast within int; NAN fails the
  // comparisons and ends in the message.
  if (whole >= 1 && whole <= 2e9 && std::abs(ratio - whole) <= 1e-9 * ratio) return static_cast<int>(whole);
  return "--journey-every " + formatNumber(request.every) + " is not a whole number of samples (one every " +
         formatNumber(sampleSeconds) + " s)";
}
