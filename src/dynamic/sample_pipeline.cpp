// Worker threads over a ring of sample slots.
#include "dynamic/sample_pipeline.h"

#include <cmath>

namespace {

// The present nodes' links within range and their figures, the absent nodes left out: figures of
// the graph of the present nodes, their per-node values at their own indices (0 for the absent).
// The exact figures of n nodes, or estimates from sampled sources (the sample's own, by its key).
void computeFigures(FigureCalculator& calculator, int n, const std::vector<Link>& links, TopologyFigures& figures,
                    const SourceSampling& sampling, std::uint64_t key) {
  if (!sampling.samples(n)) {
    calculator.compute(n, links, figures);
    return;
  }
  const std::vector<int> sources = sampleSources(n, sampling.sources, sampling.seed, key);
  calculator.compute(n, links, figures, &sources);
}

void linkPresentNodes(const std::vector<Position>& positions, const std::vector<char>& present, double range,
                      FigureCalculator& calculator, std::vector<Link>& links, TopologyFigures& figures,
                      const SourceSampling& sampling, std::uint64_t key) {
  if (present.empty()) {
    links = linksInRange(positions, range);
    computeFigures(calculator, static_cast<int>(positions.size()), links, figures, sampling, key);
    return;
  }
  std::vector<int> index;
  std::vector<Position> placed;
  for (size_t node = 0; node < present.size(); ++node) {
    if (!present[node]) continue;
    index.push_back(static_cast<int>(node));
    placed.push_back(positions[node]);
  }
  links = linksInRange(placed, range);
  TopologyFigures own;
  computeFigures(calculator, static_cast<int>(placed.size()), links, own, sampling, key);
  for (Link& link : links) {  // ascending indices keep the link list's order
    link.from = index[static_cast<size_t>(link.from)];
    link.to = index[static_cast<size_t>(link.to)];
  }
  for (int& node : own.mostNeighbours) node = index[static_cast<size_t>(node)];
  for (int& node : own.centralNodes) node = index[static_cast<size_t>(node)];
  const auto spread = [&](const auto& values, auto& into) {
    into.assign(present.size(), {});
    for (size_t k = 0; k < index.size(); ++k) into[static_cast<size_t>(index[k])] = values[k];
  };
  figures = own;
  spread(own.linkCounts, figures.linkCounts);
  spread(own.betweenness, figures.betweenness);
  spread(own.clustering, figures.clustering);
}

}  // namespace

void computeSample(const RecordStore& store, int nodeCount, const std::vector<double>& ranges, int second,
                   int lastVelocitySecond, FigureCalculator& calculator, SampleTopology& sample,
                   const SourceSampling& sampling) {
  const std::uint64_t key = static_cast<std::uint64_t>(second);
  sample.second = second;
  sample.positions.resize(static_cast<size_t>(nodeCount));
  sample.present.clear();
  sample.presentCount = nodeCount;
  for (int node = 0; node < nodeCount; ++node) {
    const Position at = store.positionAt(node, second);
    sample.positions[static_cast<size_t>(node)] = at;
    if (!std::isnan(at.x)) continue;
    if (sample.present.empty()) sample.present.assign(static_cast<size_t>(nodeCount), 1);
    sample.present[static_cast<size_t>(node)] = 0;
    --sample.presentCount;
  }
  linkPresentNodes(sample.positions, sample.present, ranges.front(), calculator, sample.links, sample.figures, sampling, key);
  const bool moving = second > 0 && second <= lastVelocitySecond;
  const std::vector<Velocity> velocities = moving ? velocitiesAt(store, nodeCount, second) : std::vector<Velocity>();
  sample.spatialDependence = moving ? spatialDependence(velocities, sample.links) : Mean();
  sample.frameworkSpatial =
      moving ? frameworkSpatialDependence(sample.positions, sample.present, velocities, 2 * ranges.front()) : Mean();
  sample.atOtherRanges.resize(ranges.size() - 1);
  for (size_t k = 1; k < ranges.size(); ++k) {
    SampleTopology& other = sample.atOtherRanges[k - 1];
    other.second = second;
    other.positions = sample.positions;
    other.present = sample.present;
    other.presentCount = sample.presentCount;
    linkPresentNodes(sample.positions, sample.present, ranges[k], calculator, other.links, other.figures, sampling, key);
    other.spatialDependence = moving ? spatialDependence(velocities, other.links) : Mean();
    other.frameworkSpatial =
        moving ? frameworkSpatialDependence(sample.positions, sample.present, velocities, 2 * ranges[k]) : Mean();
  }
}

SamplePipeline::SamplePipeline(const RecordStore& store, int nodeCount, std::vector<double> ranges,
                               std::vector<int> seconds, unsigned threads, SourceSampling sampling)
    : store_(store),
      nodeCount_(nodeCount),
      ranges_(std::move(ranges)),
      seconds_(std::move(seconds)),
      lastVelocitySecond_(lastMovementSecond(store, seconds_.empty() ? 0 : seconds_.back())),
      sampling_(sampling) {
  // Enough slots that every thread has one sample ahead while the caller reads another.
  slots_.resize(threads <= 1 ? 1 : 2 * threads + 2);
  if (threads <= 1) return;
  for (unsigned k = 0; k < threads; ++k) threads_.emplace_back([this] { work(); });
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
      computeSample(store_, nodeCount_, ranges_, seconds_[k], lastVelocitySecond_, calculator, slot.sample, sampling_);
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
    computeSample(store_, nodeCount_, ranges_, seconds_[handed_++], lastVelocitySecond_, ownCalculator_,
                  slots_[0].sample, sampling_);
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
  return slot.sample;
}
