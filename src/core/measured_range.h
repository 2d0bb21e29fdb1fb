// Which range a scenario's statistics were measured at, so that averages over scenarios never mix
// ranges: the range of the first row of its tidy table (samples.csv, static.csv), for which the
// text statistics files are written.
#pragma once

#include <optional>
#include <string>

#include "core/csv.h"
#include "platform/filesystem.h"

class RangeAgreement {
 public:
  // Why the statistics of scenario name, whose tidy table is at tablePath, cannot be averaged with
  // those read before: "Statistics of <name> were measured at <r1> m, others at <r2> m:" and the
  // path. Empty when they agree, or when the table is not there to say.
  std::optional<std::string> disagreement(platform::FileSystem& files, const std::string& name, const std::string& tablePath);

 private:
  std::optional<std::string> first_;
};

// Whether a tidy table is of a run of recorded contacts: its rows have no range.
inline bool isOfRecordedContacts(const CsvTable& table) {
  return !table.rows.empty() && !table.rows.front().empty() && table.rows.front().front().empty();
}
