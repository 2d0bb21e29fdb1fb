// Where a sample's links come from: one step with one interface. A source tells who is present at
// a sample's second (and where, when it knows), and their links at a range; the pipeline, the
// figures, the link periods, journeys and the writers take what it gives and nothing else. The
// source here places the trace's nodes (and the run's stations) and links them through the radio
// model: the disk, ranges by type, equipped nodes, 3-D distances, shadowing.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/position.h"
#include "core/present_nodes.h"
#include "dynamic/movement_metrics.h"
#include "topology/links.h"
#include "topology/radio.h"
#include "trace/trace_records.h"

// One sample's nodes as their source knows them.
struct SampleNodes {
  int second = 0;
  PresentNodes present;
  std::vector<int> index;  // the present nodes' numbers in order; empty when every node is present
  // Whether the source places the nodes; without places the metre, coverage and movement figures
  // of the sample are not computed.
  bool hasPositions = false;
  std::vector<Position> positions;        // every node's, (0, 0) for one absent
  std::vector<Position> placedPositions;  // the present nodes' in order
  std::vector<double> placedHeights;      // theirs, where distances are measured in space
  std::optional<Velocities> velocities;   // every node's, when the nodes move at the second

  // The number of each present node; null when they are every node in order.
  const std::vector<int>* numbers() const { return present.isEveryone() ? nullptr : &index; }
};

// What a source holds to answer for the samples of a span of seconds.
class LinkSpan {
 public:
  virtual ~LinkSpan() = default;
  // Who is present at second, and where; with motion the velocities too, when the nodes move then.
  virtual SampleNodes nodesAt(int second, bool motion) const = 0;
  // Their links at range, between present nodes numbered by their place among them (0 is the
  // first present node), in the order linksInRange gives.
  virtual std::vector<Link> linksAmong(const SampleNodes& nodes, double range) const = 0;
};

class LinkSource {
 public:
  virtual ~LinkSource() = default;
  // The number of nodes.
  virtual int nodeCount() const = 0;
  // The seconds a span should hold at most.
  virtual int spanSeconds() const = 0;
  // The span of seconds first to last. Safe from several threads.
  virtual std::shared_ptr<const LinkSpan> span(int first, int last) const = 0;
};

// How the replay's nodes hear each other beyond the disk; the default is the disk at each range.
struct SampleRadio {
  RadioModel model;
  bool disk = true;            // model.isDisk(): links by linksInRange
  std::vector<char> equipped;  // per node, 0 for one not equipped (absent throughout); empty: all are
  int movingNodes = -1;        // the nodes that have velocities (stations follow them); -1: every node
};
// The replay's radio of a run's radio.
SampleRadio sampleRadioOf(const RunRadio& radio);

// The trace's nodes (and the stations its records hold after them) placed by their records and
// linked through the radio; they move from second 1 to lastMovementSecond.
class PlacedLinks : public LinkSource {
 public:
  PlacedLinks(const TraceRecords& records, int nodeCount, SampleRadio radio, int lastSampleSecond);
  int nodeCount() const override { return nodeCount_; }
  int spanSeconds() const override { return records_.spanSeconds(); }
  std::shared_ptr<const LinkSpan> span(int first, int last) const override;

 private:
  class Span;
  const TraceRecords& records_;
  const int nodeCount_;
  const SampleRadio radio_;
  const int lastVelocitySecond_;
};
