// Worker threads over a ring of sample slots.
#include "dynamic/sample_pipeline.h"

#include <cmath>

#include "platform/interrupt.h"

namespace {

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

// How one range's figures are taken: over the sampled sources (none: every node), by calculator,
// and left to be copied when the links equal previous (the sample before's, the same nodes present).
struct RangeWork {
  const std::vector<int>* sources = nullptr;
  FigureCalculator& calculator;
  const std::vector<Link>* previous = nullptr;
};

// The present nodes' links at range and their figures, at the nodes' own numbers: per-node values
// 0 for the absent.
void linkAtRange(const LinkSpan& span, const SampleNodes& nodes, double range, const RangeWork& work, RangeSample& sample) {
  std::vector<Link>& links = sample.links;
  TopologyFigures& figures = sample.figures;
  links = span.linksAmong(nodes, range);
  sample.figuresOfPrevious = work.previous && sameFigures(links, *work.previous);
  if (!sample.figuresOfPrevious) work.calculator.compute(nodes.present.count(), links, figures, work.sources);
  if (nodes.present.isEveryone()) return;
  const std::vector<int>& index = nodes.index;
  for (Link& link : links) {  // ascending indices keep the link list's order
    link.from = index[static_cast<size_t>(link.from)];
    link.to = index[static_cast<size_t>(link.to)];
  }
  if (sample.figuresOfPrevious) return;
  for (int& node : figures.mostNeighbours) node = index[static_cast<size_t>(node)];
  for (int& node : figures.centralNodes) node = index[static_cast<size_t>(node)];
  const size_t nodeCount = static_cast<size_t>(nodes.present.nodeCount());
  const auto spread = [&](auto& values) {
    auto own = std::move(values);
    values.assign(nodeCount, {});
    for (size_t k = 0; k < index.size(); ++k) values[static_cast<size_t>(index[k])] = own[k];
  };
  spread(figures.linkCounts);
  spread(figures.betweenness);
  spread(figures.clustering);
}

// The spatial dependence of the sample's links at range, when the nodes move and are placed.
void addMotion(const SampleNodes& nodes, double range, RangeSample& sample) {
  if (!nodes.velocities) return;
  sample.spatialDependence = spatialDependence(*nodes.velocities, sample.links);
  sample.frameworkSpatial = frameworkSpatialDependence(nodes.placedPositions, nodes.numbers(), *nodes.velocities, 2 * range);
}

}  // namespace

void computeSample(const LinkSpan& span, const SampleRequest& request, int second, std::optional<int> previousSecond,
                   FigureCalculator& calculator, SampleTopology& sample) {
  SampleNodes nodes = span.nodesAt(second, true);
  sample.second = second;
  sample.hasPositions = nodes.hasPositions;
  sample.present = nodes.present;
  const int placedCount = nodes.present.count();
  const SourceSampling& sampling = request.sampling;
  std::vector<int> sources;
  if (sampling.samples(placedCount)) {
    sources = sampleSources(placedCount, sampling.sources, sampling.seed, static_cast<std::uint64_t>(second));
  }
  const std::vector<int>* sampled = sampling.samples(placedCount) ? &sources : nullptr;
  // Exact figures of a sample whose links and lengths are those of the sample before are its
  // figures: the links of that sample, where the same nodes were present, tell.
  std::optional<SampleNodes> before;
  if (previousSecond && !sampled) {
    before = span.nodesAt(*previousSecond, false);
    if (!(before->present == nodes.present)) before.reset();
  }
  sample.ranges.resize(request.ranges.size());
  for (size_t k = 0; k < request.ranges.size(); ++k) {
    const double range = request.ranges[k];
    const std::optional<std::vector<Link>> previous = before ? std::optional<std::vector<Link>>(span.linksAmong(*before, range)) : std::nullopt;
    linkAtRange(span, nodes, range, RangeWork{sampled, calculator, previous ? &*previous : nullptr}, sample.ranges[k]);
    sample.ranges[k].spatialDependence = Mean();
    sample.ranges[k].frameworkSpatial = Mean();
    addMotion(nodes, range, sample.ranges[k]);
  }
  sample.positions = std::move(nodes.positions);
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

SamplePipeline::SamplePipeline(const LinkSource& links, SampleRequest request, unsigned threads)
    : links_(links), request_(std::move(request)), chunks_(chunksOf(seconds_, links.spanSeconds())) {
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
  const std::shared_ptr<const LinkSpan> span = links_.span(chunk.first, chunk.last);
  computeSample(*span, request_, seconds_[k], k > 0 ? std::optional<int>(seconds_[k - 1]) : std::nullopt, calculator, sample);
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
  previousFigures_.resize(sample.ranges.size());
  for (size_t r = 0; r < previousFigures_.size(); ++r) {
    RangeSample& at = sample.ranges[r];
    if (at.figuresOfPrevious) {
      at.figures = previousFigures_[r];
    } else {
      previousFigures_[r] = at.figures;
    }
  }
}
