// Worker threads over a ring of sample slots.
#include "dynamic/sample_pipeline.h"

#include <cmath>

#include "platform/interrupt.h"

namespace {

// The nodes a sample's figures are taken over: their positions, and when some node is absent the
// number of each (index, empty when every node is present, in order).
struct Placed {
  std::vector<Position> positions;
  std::vector<int> index;
  bool everyone = true;
  std::vector<double> heights;  // of each placed node, when distances are measured in space

  // The number of each placed node; null when they are every node in order.
  const std::vector<int>* numbers() const { return everyone ? nullptr : &index; }
};

Placed placedOf(const std::vector<Position>& positions, const PresentNodes& present) {
  if (present.isEveryone()) return {positions, {}, true, {}};
  Placed placed;
  placed.everyone = false;
  placed.index = present.members();
  for (int node : placed.index) placed.positions.push_back(positions[static_cast<size_t>(node)]);
  return placed;
}

// The placed nodes' links within range, at their places in placed.
std::vector<Link> placedLinks(const Placed& placed, double range, const SampleRadio& radio, int second) {
  return radio.disk ? linksInRange(placed.positions, range)
                    : radioLinks(radio.model, placed.positions, placed.heights.empty() ? nullptr : &placed.heights,
                                 placed.numbers(), range, static_cast<std::uint64_t>(second));
}

// Whether two link lists make the same figures: the same pairs in order, the same whole metres.
bool sameFigures(const std::vector<Link>& a, const std::vector<Link>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k].from != b[k].from || a[k].to != b[k].to ||
        static_cast<std::int64_t>(a[k].length) != static_cast<std::int64_t>(b[k].length)) {
      return false;
    }
  }
  return true;
}

// The placed nodes' links within range and their figures (from sources when sampled), at the
// nodes' own numbers: per-node values 0 for the absent. With previous (the sample before's links
// at its places, the same nodes placed) equal to these, the figures are left to be copied from it.
void linkPlaced(const Placed& placed, size_t nodeCount, double range, const std::vector<int>* sources, const SampleRadio& radio,
                int second, FigureCalculator& calculator, std::vector<Link>& links, TopologyFigures& figures,
                const std::vector<Link>* previous, bool& ofPrevious) {
  links = placedLinks(placed, range, radio, second);
  ofPrevious = previous && sameFigures(links, *previous);
  if (!ofPrevious) calculator.compute(static_cast<int>(placed.positions.size()), links, figures, sources);
  if (placed.everyone) return;
  const std::vector<int>& index = placed.index;
  for (Link& link : links) {  // ascending indices keep the link list's order
    link.from = index[static_cast<size_t>(link.from)];
    link.to = index[static_cast<size_t>(link.to)];
  }
  if (ofPrevious) return;
  for (int& node : figures.mostNeighbours) node = index[static_cast<size_t>(node)];
  for (int& node : figures.centralNodes) node = index[static_cast<size_t>(node)];
  const auto spread = [&](auto& values) {
    auto own = std::move(values);
    values.assign(nodeCount, {});
    for (size_t k = 0; k < index.size(); ++k) values[static_cast<size_t>(index[k])] = own[k];
  };
  spread(figures.linkCounts);
  spread(figures.betweenness);
  spread(figures.clustering);
}

}  // namespace

namespace {

// Who is present at second (and equipped), where, and how high where heights count.
Placed placementAt(const RecordStore& store, int nodeCount, int second, const SampleRadio& radio, std::vector<Position>& positions,
                   PresentNodes& presentNodes) {
  positions.resize(static_cast<size_t>(nodeCount));
  std::vector<char> present(static_cast<size_t>(nodeCount), 1);
  for (int node = 0; node < nodeCount; ++node) {
    const std::optional<Position> at = store.positionAt(node, second);
    positions[static_cast<size_t>(node)] = at.value_or(Position{});
    const bool equipped = radio.equipped.empty() || radio.equipped[static_cast<size_t>(node)];
    if (!at || !equipped) present[static_cast<size_t>(node)] = 0;
  }
  presentNodes = PresentNodes(std::move(present));
  Placed placed = placedOf(positions, presentNodes);
  if (radio.model.threeD) {
    for (size_t k = 0; k < placed.positions.size(); ++k) {
      placed.heights.push_back(store.heightAt(placed.everyone ? static_cast<int>(k) : placed.index[k], second));
    }
  }
  return placed;
}

}  // namespace

void computeSample(const RecordStore& store, int nodeCount, const std::vector<double>& ranges, int second,
                   int lastVelocitySecond, FigureCalculator& calculator, SampleTopology& sample,
                   const SourceSampling& sampling, const SampleRadio& radio, std::optional<int> previousSecond) {
  sample.second = second;
  const Placed placed = placementAt(store, nodeCount, second, radio, sample.positions, sample.present);
  const int placedCount = static_cast<int>(placed.positions.size());
  std::vector<int> sources;
  if (sampling.samples(placedCount)) {
    sources = sampleSources(placedCount, sampling.sources, sampling.seed, static_cast<std::uint64_t>(second));
  }
  const std::vector<int>* sampled = sampling.samples(placedCount) ? &sources : nullptr;
  // Exact figures of a sample whose links and lengths are those of the sample before are its
  // figures: the links of that sample, where the same nodes were placed, tell.
  std::optional<Placed> before;
  if (previousSecond && !sampled) {
    std::vector<Position> positions;
    PresentNodes present;
    before = placementAt(store, nodeCount, *previousSecond, radio, positions, present);
    if (!(present == sample.present)) before.reset();
  }
  const auto previousLinks = [&](double range) -> std::optional<std::vector<Link>> {
    if (!before) return std::nullopt;
    return placedLinks(*before, range, radio, *previousSecond);
  };
  const size_t n = static_cast<size_t>(nodeCount);
  std::optional<std::vector<Link>> previous = previousLinks(ranges.front());
  linkPlaced(placed, n, ranges.front(), sampled, radio, second, calculator, sample.links, sample.figures,
             previous ? &*previous : nullptr, sample.figuresOfPrevious);
  const bool moving = second > 0 && second <= lastVelocitySecond;
  Velocities velocities = moving ? velocitiesAt(store, radio.movingNodes < 0 ? nodeCount : radio.movingNodes, second) : Velocities();
  if (moving) velocities.resize(n);  // stations have none
  sample.spatialDependence = moving ? spatialDependence(velocities, sample.links) : Mean();
  sample.frameworkSpatial =
      moving ? frameworkSpatialDependence(placed.positions, placed.numbers(), velocities, 2 * ranges.front()) : Mean();
  sample.atOtherRanges.resize(ranges.size() - 1);
  for (size_t k = 1; k < ranges.size(); ++k) {
    SampleTopology& other = sample.atOtherRanges[k - 1];
    other.second = second;
    other.positions = sample.positions;
    other.present = sample.present;
    previous = previousLinks(ranges[k]);
    linkPlaced(placed, n, ranges[k], sampled, radio, second, calculator, other.links, other.figures,
               previous ? &*previous : nullptr, other.figuresOfPrevious);
    other.spatialDependence = moving ? spatialDependence(velocities, other.links) : Mean();
    other.frameworkSpatial =
        moving ? frameworkSpatialDependence(placed.positions, placed.numbers(), velocities, 2 * ranges[k]) : Mean();
  }
}

std::vector<SamplePipeline::Chunk> SamplePipeline::chunksOf(const std::vector<int>& seconds, int spanSeconds) {
  std::vector<Chunk> chunks;
  for (size_t k = 0; k < seconds.size(); ++k) {
    const int needed = std::max(0, k > 0 ? std::min(seconds[k - 1], seconds[k] - 1) : seconds[k] - 1);
    if (chunks.empty() || static_cast<long long>(seconds[k]) - chunks.back().first >= spanSeconds) {
      chunks.push_back({k + 1, needed, seconds[k]});
    } else {
      chunks.back().end = k + 1;
      chunks.back().last = seconds[k];
    }
  }
  return chunks;
}

SamplePipeline::SamplePipeline(const TraceRecords& records, int nodeCount, std::vector<double> ranges,
                               std::vector<int> seconds, unsigned threads, SourceSampling sampling, SampleRadio radio)
    : records_(records),
      nodeCount_(nodeCount),
      ranges_(std::move(ranges)),
      seconds_(std::move(seconds)),
      lastVelocitySecond_(lastMovementSecond(records.longestBlock(), seconds_.empty() ? 0 : seconds_.back())),
      chunks_(chunksOf(seconds_, records.spanSeconds())),
      sampling_(sampling),
      radio_(std::move(radio)) {
  // Enough slots that every thread has one sample ahead while the caller reads another.
  slots_.resize(threads <= 1 ? 1 : 2 * threads + 2);
  if (threads <= 1) return;
  const std::atomic<bool>* stop = platform::stopOfThisThread();
  for (unsigned k = 0; k < threads; ++k) {
    threads_.emplace_back([this, stop] {
      const platform::StopScope scope(stop);
      work();
    });
  }
}

void SamplePipeline::computeAt(size_t k, FigureCalculator& calculator, SampleTopology& sample) const {
  const Chunk& chunk = *std::upper_bound(chunks_.begin(), chunks_.end(), k, [](size_t at, const Chunk& c) { return at < c.end; });
  const std::shared_ptr<const RecordStore> store = records_.heldSpan(chunk.first, chunk.last);
  computeSample(*store, nodeCount_, ranges_, seconds_[k], lastVelocitySecond_, calculator, sample, sampling_, radio_,
                k > 0 ? std::optional<int>(seconds_[k - 1]) : std::nullopt);
}

SamplePipeline::~SamplePipeline() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void SamplePipeline::work() {
  FigureCalculator calculator;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] {
      return stopping_ || taken_ >= seconds_.size() || taken_ < released_ + slots_.size();
    });
    if (stopping_ || taken_ >= seconds_.size()) return;
    const size_t k = taken_++;
    Slot& slot = slots_[k % slots_.size()];
    lock.unlock();
    try {
      computeAt(k, calculator, slot.sample);
    } catch (...) {
      slot.failure = std::current_exception();
    }
    lock.lock();
    slot.ready = true;
    changed_.notify_all();
  }
}

const SampleTopology& SamplePipeline::next() {
  if (threads_.empty()) {
    const size_t k = handed_++;
    computeAt(k, ownCalculator_, slots_[0].sample);
    takeFiguresOfPrevious(slots_[0].sample);
    return slots_[0].sample;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (handed_ > 0) slots_[(handed_ - 1) % slots_.size()].ready = false;
  released_ = handed_;
  changed_.notify_all();
  Slot& slot = slots_[handed_ % slots_.size()];
  changed_.wait(lock, [&] { return slot.ready; });
  ++handed_;
  if (slot.failure) std::rethrow_exception(slot.failure);
  takeFiguresOfPrevious(slot.sample);
  return slot.sample;
}

void SamplePipeline::takeFiguresOfPrevious(SampleTopology& sample) {
  previousFigures_.resize(1 + sample.atOtherRanges.size());
  for (size_t r = 0; r < previousFigures_.size(); ++r) {
    SampleTopology& at = r == 0 ? sample : sample.atOtherRanges[r - 1];
    if (at.figuresOfPrevious) {
      at.figures = previousFigures_[r];
    } else {
      previousFigures_[r] = at.figures;
    }
  }
}
