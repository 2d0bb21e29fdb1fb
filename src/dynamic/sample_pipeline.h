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
#include "trace/trace_records.h"
#include "trace/trace_reader.h"
#include "topology/figures.h"
#include "topology/links.h"
#include "topology/radio.h"

// How the replay's nodes hear each other beyond the disk; the default is the disk at each range.
struct SampleRadio {
  RadioModel model;
  bool disk = true;            // model.isDisk(): links by linksInRange
  std::vector<char> equipped;  // per node, 0 for one not equipped (absent throughout); empty: all are
  int movingNodes = -1;        // the nodes that have velocities (stations follow them); -1: every node
};

// One sample: the nodes' positions at its second, their links and their figures.
struct SampleTopology {
  int second = 0;
  std::vector<Position> positions;  // (0, 0) for a node absent at the sample
  PresentNodes present;
  std::vector<Link> links;
  TopologyFigures figures;
  Mean spatialDependence;  // over the links, from the velocities at the second (when it has them)
  Mean frameworkSpatial;   // the framework's: pairs within twice the range, zero terms left out
  std::vector<SampleTopology> atOtherRanges;  // the same sample at each further range
  // The links and their whole-metre lengths are those of the sample before: the figures are that
  // sample's too, and were not computed again (the pipeline copies them in order).
  bool figuresOfPrevious = false;
};

// Computes the topology of the nodes of store at one second, at ranges[0] and each further range.
// Velocities (for the spatial dependence) exist from second 1 to lastVelocitySecond.
// previousSecond: the sample before it, whose links it is compared with (none for the first).
void computeSample(const RecordStore& store, int nodeCount, const std::vector<double>& ranges, int second,
                   int lastVelocitySecond, FigureCalculator& calculator, SampleTopology& sample,
                   const SourceSampling& sampling = {}, const SampleRadio& radio = {},
                   std::optional<int> previousSecond = std::nullopt);

class SamplePipeline {
 public:
  // The samples at seconds, in that order, on threads threads (1: computed in next() itself).
  // The records are taken a span at a time: the seconds of consecutive samples that fit
  // records.spanSeconds(), with the second before the first and the sample before it.
  SamplePipeline(const TraceRecords& records, int nodeCount, std::vector<double> ranges, std::vector<int> seconds,
                 unsigned threads, SourceSampling sampling = {}, SampleRadio radio = {});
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

  const TraceRecords& records_;
  const int nodeCount_;
  const std::vector<double> ranges_;
  const std::vector<int> seconds_;
  const int lastVelocitySecond_;  // see lastMovementSecond
  std::vector<Chunk> chunks_;
  const SourceSampling sampling_;
  const SampleRadio radio_;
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
