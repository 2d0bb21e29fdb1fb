// The topology of the samples of a replay, computed ahead on every core while the caller takes
// the samples in order and keeps the sequential state (link dynamics, instability, coverage,
// files). Each sample is computed whole by one thread, so its figures are what one thread gives.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/present_nodes.h"
#include "dynamic/movement_metrics.h"
#include "dynamic/sample_links.h"
#include "topology/figures.h"
#include "topology/links.h"

// What the samples of a replay are computed for.
struct SampleRequest {
  std::vector<double> ranges;  // each of the run's ranges as the links reach, its first first
  std::vector<int> seconds;    // the seconds sampled, ascending
  SourceSampling sampling;     // --sources: path figures estimated from sampled sources
};

// A sample's links and figures at one range.
struct RangeSample {
  std::vector<Link> links;  // at the nodes' own numbers
  TopologyFigures figures;
  Mean spatialDependence;  // over the links, from the velocities at the second (when it has them)
  Mean frameworkSpatial;   // the framework's: pairs within twice the range, zero terms left out
  // The links and their whole-metre lengths are those of the sample before: the figures are that
  // sample's too, and were not computed again (the pipeline copies them in order).
  bool figuresOfPrevious = false;
};

// One sample: who is present at its second, where, and its links and figures at every range.
struct SampleTopology {
  int second = 0;
  bool hasPositions = false;        // the source placed the nodes
  std::vector<Position> positions;  // (0, 0) for a node absent at the sample
  PresentNodes present;
  std::vector<RangeSample> ranges;  // one per range of the request, in its order
};

// Computes the sample at second from span, at every range of request. previousSecond: the sample
// before it, whose links it is compared with (none for the first).
void computeSample(const LinkSpan& span, const SampleRequest& request, int second, std::optional<int> previousSecond,
                   FigureCalculator& calculator, SampleTopology& sample);

class SamplePipeline {
 public:
  // The samples of request, in order, on threads threads (1: computed in next() itself). The
  // source is asked a span at a time: the seconds of consecutive samples that fit its
  // spanSeconds(), with the second before the first and the sample before it.
  SamplePipeline(const LinkSource& links, SampleRequest request, unsigned threads);
  ~SamplePipeline();
  SamplePipeline(const SamplePipeline&) = delete;
  SamplePipeline& operator=(const SamplePipeline&) = delete;

  // The next sample, once it is computed; valid until the next call. Rethrows what computing it
  // threw.
  const SampleTopology& next();

 private:
  struct Slot {
    SampleTopology sample;
    bool ready = false;
    std::exception_ptr failure;
  };
  // Consecutive samples that read one span of the records: up to sample end (exclusive), and the
  // seconds first to last they need.
  struct Chunk {
    size_t end = 0;
    int first = 0;
    int last = 0;
  };
  // The samples at seconds grouped so that each group's seconds, from the second before its first
  // sample and the sample before that, fit spanSeconds (a group holds one sample at least).
  static std::vector<Chunk> chunksOf(const std::vector<int>& seconds, int spanSeconds);
  void work();
  // Computes sample k into sample.
  void computeAt(size_t k, FigureCalculator& calculator, SampleTopology& sample) const;

  const LinkSource& links_;
  const SampleRequest request_;
  const std::vector<int>& seconds_ = request_.seconds;
  std::vector<Chunk> chunks_;
  std::vector<TopologyFigures> previousFigures_;  // of the sample handed last, per range
  void takeFiguresOfPrevious(SampleTopology& sample);
  std::vector<Slot> slots_;  // sample k in slot k % slots_.size()
  FigureCalculator ownCalculator_;  // without threads
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t taken_ = 0;     // samples handed to threads
  size_t handed_ = 0;    // samples handed to the caller
  size_t released_ = 0;  // samples the caller is done with
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
