// The first row's range column.
#include "core/measured_range.h"

#include <memory>

#include "core/lines.h"

namespace {

// Takes the text before the first comma of a table's first data row, provided its header starts
// with "range,", and compares it with the first range seen by the same RangeAgreement. A table
// that cannot supply one is passed over.
std::optional<std::string> firstRange(platform::FileSystem& files, const std::string& path) {
  const std::unique_ptr<std::istream> in = files.openForReading(path);
  std::string header, row;
  if (!in || !readLine(*in, header) || !readLine(*in, row) || header.rfind("range,", 0) != 0) return std::nullopt;
  return row.substr(0, row.find(','));
}

}  // namespace

std::optional<std::string> RangeAgreement::disagreement(platform::FileSystem& files, const std::string& name,
                                                        const std::string& tablePath) {
  const std::optional<std::string> range = firstRange(files, tablePath);
  if (!range) return std::nullopt;
  if (!first_) first_ = range;
  // Compared as text, so "50" and "50.0" would disagree.
  if (*range == *first_) return std::nullopt;
  return "Statistics of " + name + " were measured at " + *range + " m, others at " + *first_ + " m:\n" + tablePath + "\n";
}
