// Velocities from consecutive records; every pair of nodes per second for the relative speed, or
// the pairs of sampled nodes.
#include "dynamic/movement_metrics.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>

#include "platform/interrupt.h"

Velocities velocitiesAt(const RecordStore& store, int nodeCount, int second, double secondsApart) {
  Velocities velocities(static_cast<size_t>(nodeCount));
  for (int node = 0; node < nodeCount; ++node) {
    const std::optional<Position> now = store.positionAt(node, second);
    const std::optional<Position> before = store.positionAt(node, second - 1);
    if (!now || !before) continue;
    velocities[static_cast<size_t>(node)] = Velocity{(now->x - before->x) / secondsApart, (now->y - before->y) / secondsApart};
  }
  return velocities;
}

int lastMovementSecond(size_t longestBlock, int runTime) {
  return std::min(runTime, static_cast<int>(longestBlock) - 1);
}

double dependence(Velocity a, Velocity b) {
  const double squareA = a.x * a.x + a.y * a.y;
  const double squareB = b.x * b.x + b.y * b.y;
  if (squareA == 0 || squareB == 0) return 0;
  return (a.x * b.x + a.y * b.y) / std::max(squareA, squareB);
}

Mean spatialDependence(const Velocities& velocities, const std::vector<Link>& links) {
  Mean mean;
  for (const Link& link : links) {
    const std::optional<Velocity>& a = velocities[static_cast<size_t>(link.from)];
    const std::optional<Velocity>& b = velocities[static_cast<size_t>(link.to)];
    if (!a || !b) continue;  // a node that has just come
    mean.add(dependence(*a, *b));
  }
  return mean;
}

Mean frameworkSpatialDependence(const std::vector<Position>& placed, const std::vector<int>* index,
                                const Velocities& velocities, double reach) {
  const auto node = [&](int k) { return static_cast<size_t>(index ? (*index)[static_cast<size_t>(k)] : k); };
  Mean mean;
  forEachPairWithin(placed, reach, [&](int i, int j) {
    const std::optional<Velocity>& a = velocities[node(i)];
    const std::optional<Velocity>& b = velocities[node(j)];
    if (!a || !b) return;
    const double term = dependence(*a, *b);
    if (term != 0) mean.add(term);
  });
  return mean;
}

namespace {

// The draws of the relative speeds' nodes apart from the path figures' sources of the same number.
constexpr std::uint64_t kMovementKey = std::uint64_t{1} << 40;

// One second's relative speeds: all of them and the non-zero ones (whose sum is the same), and
// the mean as written per second, with its interval when estimated.
struct SecondSpeeds {
  Mean all;
  Mean nonZero;
  double mean = NAN;
  double half = NAN;
};

// Every pair of the nodes with velocities.
SecondSpeeds everyPair(const std::vector<Velocity>& moving) {
  SecondSpeeds speeds;
  for (size_t i = 0; i < moving.size(); ++i) {
    for (size_t j = i + 1; j < moving.size(); ++j) {
      const double dx = moving[i].x - moving[j].x, dy = moving[i].y - moving[j].y;
      const double speed = std::sqrt(dx * dx + dy * dy);
      speeds.all.add(speed);
      if (speed != 0) speeds.nonZero.add(speed);
    }
  }
  speeds.mean = speeds.all.value();
  return speeds;
}

// K of the m nodes with velocities, each paired with every other: the mean of their own means
// estimates the mean over all pairs. The sums stand for the m (m - 1) / 2 pairs, the non-zero
// ones by their share among the sampled pairs.
SecondSpeeds sampledPairs(const std::vector<Velocity>& moving, const std::vector<int>& sources) {
  std::vector<double> own;
  double nonZeroPairs = 0;
  for (int s : sources) {
    const Velocity a = moving[static_cast<size_t>(s)];
    double sum = 0;
    for (size_t j = 0; j < moving.size(); ++j) {
      const double dx = a.x - moving[j].x, dy = a.y - moving[j].y;
      const double speed = std::sqrt(dx * dx + dy * dy);
      sum += speed;  // the source itself adds 0
      nonZeroPairs += speed != 0 ? 1 : 0;
    }
    own.push_back(sum / static_cast<double>(moving.size() - 1));
  }
  SecondSpeeds speeds;
  double total = 0;
  for (double value : own) total += value;
  speeds.mean = total / static_cast<double>(own.size());
  speeds.half = sampledMeanHalfWidth(own, speeds.mean, moving.size());
  const double m = static_cast<double>(moving.size()), pairs = m * (m - 1) / 2;
  speeds.all = {speeds.mean * pairs, pairs};
  speeds.nonZero = {speeds.mean * pairs, pairs * nonZeroPairs / (static_cast<double>(own.size()) * (m - 1))};
  return speeds;
}

// The relative speeds at one second: every pair, or under sampling the pairs of K sources drawn
// from the seed and the second.
SecondSpeeds relativeSpeeds(const Velocities& velocities, const SourceSampling& sampling, int second) {
  std::vector<Velocity> moving;
  for (const std::optional<Velocity>& velocity : velocities) {
    if (velocity) moving.push_back(*velocity);
  }
  const int m = static_cast<int>(moving.size());
  if (!sampling.samples(m)) return everyPair(moving);
  return sampledPairs(moving, sampleSources(m, sampling.sources, sampling.seed, kMovementKey + static_cast<std::uint64_t>(second)));
}

// Seconds first to last, both included.
struct SecondRange {
  int first = 0;
  int last = 0;
};

// The relative speeds of the seconds of store, on threads threads: every pair of a second is
// summed by one thread in one order, so the sums do not depend on threads.
std::vector<SecondSpeeds> relativeSpeedsOf(const RecordStore& store, int nodeCount, SecondRange range, double secondsApart,
                                           const SourceSampling& sampling, unsigned threads) {
  const int first = range.first, last = range.last;
  std::vector<SecondSpeeds> seconds(static_cast<size_t>(last - first + 1));
  std::atomic<int> next{first};
  const auto work = [&] {
    for (int second = next++; second <= last && !platform::interrupted(); second = next++) {
      seconds[static_cast<size_t>(second - first)] =
          relativeSpeeds(velocitiesAt(store, nodeCount, second, secondsApart), sampling, second);
    }
  };
  std::vector<std::thread> pool;
  const std::atomic<bool>* stop = platform::stopOfThisThread();
  for (unsigned k = 1; k < threads && static_cast<int>(k) <= last - first; ++k) {
    pool.emplace_back([&work, stop] {
      const platform::StopScope scope(stop);
      work();
    });
  }
  work();
  for (std::thread& thread : pool) thread.join();
  return seconds;
}

// Adds the node velocities of one second: speeds, standing still, and the temporal dependence
// with the node's velocities of the window before (recent).
void addVelocities(const Velocities& velocities, size_t window, std::vector<std::deque<Velocity>>& recent, MovementSummary& summary) {
  for (size_t node = 0; node < velocities.size(); ++node) {
    if (!velocities[node]) {  // absent now or at the sample before: no velocity, and no run of them
      recent[node].clear();
      continue;
    }
    const Velocity v = *velocities[node];
    const double speed = std::hypot(v.x, v.y);
    summary.speed.add(speed);
    summary.still.add(speed == 0 ? 1 : 0);
    for (const Velocity& earlier : recent[node]) {
      const double term = dependence(earlier, v);
      summary.temporalDependence.add(term);
      if (term != 0) summary.temporalNonZero.add(term);
    }
    recent[node].push_back(v);
    if (recent[node].size() > window) recent[node].pop_front();
  }
}

}  // namespace

MovementSummary summariseMovement(const TraceRecords& records, int nodeCount, int runTime, double secondsApart,
                                  unsigned threads, const SourceSampling& sampling) {
  MovementSummary summary;
  summary.relativeSpeed.assign(static_cast<size_t>(std::max(runTime, 0)) + 1, NAN);
  summary.relativeSpeedHalf.assign(summary.relativeSpeed.size(), NAN);
  // Each node's velocities of the last kTemporalWindow seconds.
  std::vector<std::deque<Velocity>> recent(static_cast<size_t>(nodeCount));
  const size_t window = std::max<size_t>(1, static_cast<size_t>(std::floor(kTemporalWindow / secondsApart + 1e-9)));
  const int lastSecond = lastMovementSecond(records.longestBlock(), runTime);
  // A span of the records at a time: seconds first - 1 to last.
  for (int first = 1, last = 0; first <= lastSecond; first = last + 1) {
    last = static_cast<int>(std::min<long long>(lastSecond, first + static_cast<long long>(records.spanSeconds()) - 2));
    const std::shared_ptr<const RecordStore> store = records.heldSpan(first - 1, last);
    const std::vector<SecondSpeeds> relativeBySecond = relativeSpeedsOf(*store, nodeCount, {first, last}, secondsApart, sampling, threads);
    for (int second = first; second <= last; ++second) {
      platform::stopIfInterrupted();
      const SecondSpeeds& relative = relativeBySecond[static_cast<size_t>(second - first)];
      summary.relativeSpeedNonZero.add(relative.nonZero);
      summary.relativeSpeed[static_cast<size_t>(second)] = relative.mean;
      summary.relativeSpeedHalf[static_cast<size_t>(second)] = relative.half;
      summary.relativeSpeedMean.add(relative.all);
      addVelocities(velocitiesAt(*store, nodeCount, second, secondsApart), window, recent, summary);
    }
  }
  return summary;
}
