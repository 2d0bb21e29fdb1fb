// Placed nodes through the radio model, a span of the trace's records at a time.
#include "dynamic/sample_links.h"

// The disk flag is worked out from the copied model here, once, and linksAmong reads it on every
// call.
SampleRadio sampleRadioOf(const RunRadio& radio) {
  SampleRadio sample;
  sample.model = radio.model;
  sample.equipped = radio.equipped;
  sample.movingNodes = static_cast<int>(radio.movingNodes);
  sample.disk = sample.model.isDisk();
  return sample;
}

class PlacedLinks::Span : public LinkSpan {
 public:
  // The span shares ownership of its records but only refers to source, which must therefore
  // outlive it.
  Span(const PlacedLinks& source, std::shared_ptr<const RecordStore> store) : source_(source), store_(std::move(store)) {}

  // Who is present at second (and equipped), where, and how high where heights count.
  SampleNodes nodesAt(int second, bool motion) const override {
    const int n = source_.nodeCount_;
    const SampleRadio& radio = source_.radio_;
    SampleNodes nodes;
    nodes.second = second;
    nodes.hasPositions = true;
    nodes.positions.resize(static_cast<size_t>(n));
    std::vector<char> present(static_cast<size_t>(n), 1);
    for (int node = 0; node < n; ++node) {
      const std::optional<Position> at = store_->positionAt(node, second);
      // An absent node keeps its slot at (0, 0), so that positions can be indexed by node number;
      // only the present flag tells it from a node really standing there.
      nodes.positions[static_cast<size_t>(node)] = at.value_or(Position{});
      const bool equipped = radio.equipped.empty() || radio.equipped[static_cast<size_t>(node)];
      if (!at || !equipped) present[static_cast<size_t>(node)] = 0;
    }
    nodes.present = PresentNodes(std::move(present));
    // With everyone present, index stays empty and a place in the list is the node number itself.
    if (nodes.present.isEveryone()) {
      nodes.placedPositions = nodes.positions;
    } else {
      nodes.index = nodes.present.members();
      for (int node : nodes.index) nodes.placedPositions.push_back(nodes.positions[static_cast<size_t>(node)]);
    }
    if (radio.model.threeD) {
      for (size_t k = 0; k < nodes.placedPositions.size(); ++k) {
        // With index {0, 2}, place 1 reads the height of node 2.
        nodes.placedHeights.push_back(store_->heightAt(nodes.index.empty() ? static_cast<int>(k) : nodes.index[k], second));
      }
    }
    if (motion && second > 0 && second <= source_.lastVelocitySecond_) {
      nodes.velocities = velocitiesAt(*store_, radio.movingNodes < 0 ? n : radio.movingNodes, second);
      // Links are looked up here by node number, stations included: with 5 nodes of which 3 move,
      // the list grows from 3 to 5 entries, so nodes 3 and 4 stay in bounds.
      nodes.velocities->resize(static_cast<size_t>(n));  // stations have none
    }
    return nodes;
  }

  std::vector<Link> linksAmong(const SampleNodes& nodes, double range) const override {
    const SampleRadio& radio = source_.radio_;
    if (radio.disk) return linksInRange(nodes.placedPositions, range);
    // The positions are listed by place among the present nodes, so the model also gets their own
    // numbers, null when the two agree.
    return radioLinks(radio.model, nodes.placedPositions, nodes.placedHeights.empty() ? nullptr : &nodes.placedHeights,
                      nodes.numbers(), range, static_cast<std::uint64_t>(nodes.second));
  }

 private:
  const PlacedLinks& source_;
  std::shared_ptr<const RecordStore> store_;
};

// The records are held by reference and must outlive this source and its spans.
PlacedLinks::PlacedLinks(const TraceRecords& records, int nodeCount, SampleRadio radio, int lastSampleSecond)
    : records_(records),
      nodeCount_(nodeCount),
      radio_(std::move(radio)),
      lastVelocitySecond_(lastMovementSecond(records.longestBlock(), lastSampleSecond)) {}

std::shared_ptr<const LinkSpan> PlacedLinks::span(int first, int last) const {
  // Each call makes a new span and changes no member, so the caller decides how long the records
  // stay held.
  return std::make_shared<Span>(*this, records_.heldSpan(first, last));
}
