// The link tables of a dynamic analysis: "links.csv" (every link period), "intercontacts.csv"
// (the gaps between a pair's periods), each sample's links as edges, and the run's periods in every
// contact format asked for with the nodes' ids beside them; and what "scenario.csv" states of them.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/present_nodes.h"
#include "dynamic/analysis_settings.h"
#include "dynamic/contacts.h"
#include "dynamic/link_durations.h"
#include "dynamic/statistics_files.h"
#include "topology/links.h"

// What the scenario's row states of the run's link periods.
struct LinkSummary {
  size_t periods = 0;
  double meanDuration = NAN;  // of the periods not censored
  double medianDuration = NAN;
  long long censored = 0;
  long long breaks = 0;  // periods that ended while both nodes stayed
  double meanIntercontact = NAN;
  double medianIntercontact = NAN;
  double frameworkDuration = NAN;  // the framework's: per pair its linked time over its formations
};

class LinkTables {
 public:
  // The headers go out at the run's first range.
  LinkTables(const AnalysisSettings& settings, StatisticsFiles& files);

  // Takes the sample's links among the nodes present.
  void record(int second, const std::vector<Link>& links, const PresentNodes& present);
  // Writes the tables after the last sample.
  LinkSummary finish();

 private:
  bool wants(ContactFormat format) const;
  void writeContacts(const LinkPeriods& periods);

  const AnalysisSettings& settings_;
  StatisticsFiles& files_;
  LinkDurations durations_;
};
