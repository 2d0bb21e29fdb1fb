// Which of a scenario's nodes are present at one sample. One value for every case: everyone,
// some, or no one, so that "nobody here" can never read as "everybody here".
#pragma once

#include <cstddef>
#include <vector>

class PresentNodes {
 public:
  PresentNodes() = default;  // a scenario of no nodes

  // Every one of nodeCount nodes.
  static PresentNodes everyone(int nodeCount) { return PresentNodes(std::vector<char>(static_cast<size_t>(nodeCount), 1)); }

  // The nodes whose mask entry is not 0 (one entry per node of the scenario).
  explicit PresentNodes(std::vector<char> mask) : mask_(std::move(mask)) {
    for (char in : mask_) count_ += in ? 1 : 0;
  }

  bool has(int node) const { return mask_[static_cast<size_t>(node)] != 0; }
  int count() const { return count_; }
  int nodeCount() const { return static_cast<int>(mask_.size()); }
  bool isEveryone() const { return count_ == nodeCount(); }
  bool operator==(const PresentNodes& other) const { return mask_ == other.mask_; }
  bool isNobody() const { return count_ == 0; }

  // The present nodes' numbers, ascending.
  std::vector<int> members() const {
    std::vector<int> nodes;
    nodes.reserve(static_cast<size_t>(count_));
    for (size_t node = 0; node < mask_.size(); ++node) {
      if (mask_[node]) nodes.push_back(static_cast<int>(node));
    }
    return nodes;
  }

 private:
  std::vector<char> mask_;
  int count_ = 0;
};
