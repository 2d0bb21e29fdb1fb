// Time-respecting paths. A message created at a source at a start sample spreads at that sample
// and at every later one: to every node of an informed node's connected component (a radio hands
// it on fast beside the sampling interval), or in the strict form one hop per sample (the source's
// neighbours at the start sample, theirs at the next). A node that is absent keeps what it carries
// and passes nothing on until it is back. A target is reached at the first sample it holds the
// message; its delay is that sample's time minus the start's.
//
// All the sources of a start travel together, one bit each, 64 to a machine word: a sample costs a
// pass over its components (or links) per start and word, whatever the number of sources.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string>
#include <variant>
#include <vector>

#include "core/present_nodes.h"
#include "core/timing.h"
#include "topology/links.h"

enum class JourneyHops { Component, One };

struct JourneySettings {
  int startEvery = 10;          // samples from one start to the next (the first sample starts one)
  JourneyHops hops = JourneyHops::Component;
  int sources = 0;              // sources drawn per start (--sources); 0: every node present
  std::uint64_t seed = 1;
};

// What a run asks for: a start every so many seconds (a whole number of samples), and the form.
struct JourneyRequest {
  double every = 10;
  JourneyHops hops = JourneyHops::Component;
};

// The columns of "journeys.csv", and those "scenario.csv" gains.
inline constexpr const char* kJourneyColumns =
    "range,start,sources,targets,reached_share,mean_delay,median_delay,p90_delay,max_delay";
inline constexpr const char* kJourneyIntervalColumn = "reached_share_ci95";
inline constexpr const char* kJourneyScenarioColumns = "temporal_reachability,mean_journey_delay,temporal_diameter";
// "journey_delays.csv": how many (source, target) pairs of a start were reached at each delay.
inline constexpr const char* kJourneyDelayColumns = "range,start,delay,reached";

// The samples from one journey start to the next: request.every over the seconds between two
// samples, when that is a whole number (up to 2e9); why not otherwise.
std::variant<int, std::string> startEveryOf(const JourneyRequest& request, double sampleSeconds);

// Journeys hold a bit per node and source for every start until the run ends: why a run of nodes
// and samples would hold more than 4 GB; empty when it would not.
std::optional<std::string> journeyMemoryProblem(const JourneySettings& journeys, int nodeCount, size_t samples);

class Journeys {
 public:
  Journeys(const JourneySettings& settings, int nodeCount, const SampleClock& clock);

  // Takes the samples in order: a start sample begins its messages, then every message spreads
  // over the sample's links among the nodes present.
  void record(int second, const std::vector<Link>& links, const PresentNodes& present);

  // One row per start (kJourneyColumns, then the interval with sampled sources).
  void writeRows(std::ostream& out, const std::string& range) const;
  // The delays of each start (kJourneyDelayColumns).
  void writeDelays(std::ostream& out, const std::string& range) const;
  // Over every (source, target, start): the share reached before the run ends, the mean delay of
  // those reached and the largest (NaN without any).
  double reachability() const;
  double meanDelay() const;
  double temporalDiameter() const;

 private:
  struct Start {
    int second = 0;
    int sample = 0;                // its index among the samples
    std::vector<int> sources;      // node numbers, ascending
    size_t words = 0;              // per node
    std::vector<std::uint64_t> carried;  // node v holds source k's message: bit k of its words
    std::vector<std::pair<double, long long>> arrivals;  // (delay, targets reached), by delay
  };
  void startMessages(int second, const PresentNodes& present);
  void spreadOverComponents(Start& start, const std::vector<int>& members, const std::vector<int>& componentStart);
  void spreadOneHop(Start& start, const std::vector<Link>& links);
  void noteArrivals(Start& start, const std::vector<std::uint64_t>& before, int second);
  long long targets(const Start& start) const;
  std::vector<double> reachedShares(const Start& start) const;  // per source

  JourneySettings settings_;
  int nodeCount_ = 0;
  SampleClock clock_;
  int samples_ = 0;
  std::vector<int> lastPresent_;  // per node: the last sample it was present at, -1 never
  std::vector<Start> starts_;
};
