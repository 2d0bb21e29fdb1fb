// Recorded contacts as a source of a sample's links: every node of the trace is present at every
// sample (from its first time to its last), and a pair is linked at the sample at s when one of its
// contacts overlaps (s - interval, s]. The nodes have no places.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "dynamic/sample_links.h"
#include "scenario/contact_trace.h"

class RecordedLinks : public LinkSource {
 public:
  // Samples at trace.first + k interval, k from 0 to samples() - 1.
  RecordedLinks(const ContactTrace& trace, double interval);
  int nodeCount() const override { return nodeCount_; }
  int spanSeconds() const override { return kSpanSamples; }
  std::shared_ptr<const LinkSpan> span(int first, int last) const override;
  // The samples from the first contact's to the last's.
  int samples() const { return samples_; }

 private:
  static constexpr int kSpanSamples = 4096;
  // A pair linked from sample first to sample last.
  struct Run {
    int first = 0;
    int last = 0;
    int a = 0;
    int b = 0;
  };
  class Span;
  std::shared_ptr<const Span> build(int first, int last) const;

  int nodeCount_ = 0;
  int samples_ = 0;
  std::vector<Run> runs_;  // by first sample; one pair's runs neither overlap nor touch
  // The spans built last (the pipeline asks for one per sample of it, from several threads).
  struct Held {
    int first = 0;
    int last = 0;
    std::shared_ptr<const Span> span;
  };
  mutable std::mutex mutex_;
  mutable std::vector<Held> held_;
};
