// The whole trace, or the spans of it a replay reaches, with the run's stations after its nodes.
#include "trace/trace_records.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Each station becomes a node numbered after the last one, with a block of one record; since a
// node stays at its last record, the station stands there at every second.
void appendStations(RecordStore& store, const std::vector<Station>& stations, bool heights) {
  if (store.blockStart.empty()) store.blockStart.push_back(0);
  for (const Station& station : stations) {
    const int node = static_cast<int>(store.blockStart.size()) - 1;
    store.add({node, 0, station.at.x, station.at.y}, false);
    if (heights) store.heights.push_back(station.z);
    if (!store.blockLengths.empty()) store.endBlock(0, 1);  // kept as the blocks read before it
    store.blockStart.push_back(store.records.size());
  }
}

}  // namespace

TraceRecords::TraceRecords(RecordStore whole)
    : whole_(std::make_shared<RecordStore>(std::move(whole))), longestBlock_(whole_->longestBlock()), spanSeconds_(INT_MAX) {
  // One span covers every second from 0, so covering finds it and read, which needs the trace and
  // its windows, is not reached.
  held_.push_back({0, INT_MAX, whole_});
}

TraceRecords::TraceRecords(std::unique_ptr<std::istream> trace, RecordWindows windows, size_t budget)
    : longestBlock_(windows.longestBlock()) {
  if (windows.keptRecords() <= budget) {
    whole_ = std::make_shared<RecordStore>(windows.readSpan(*trace, 0, windows.runTime()));
    held_.push_back({0, INT_MAX, whole_});
    spanSeconds_ = INT_MAX;
    return;
  }
  const double perSecond = static_cast<double>(windows.keptRecords()) / (windows.runTime() + 1.0);
  // A span takes a third of the budget, as two are held while another is read. With 1000 records a
  // second and a budget of 300000 that is 100 seconds; the upper bound keeps it within an int.
  spanSeconds_ = static_cast<int>(std::min(std::max(std::floor(static_cast<double>(budget) / 3 / perSecond), 2.0), 1e9));
  trace_ = std::move(trace);
  windows_ = std::move(windows);
}

// The stations are kept as well as appended, because spans read later need them too. Call it once,
// before asking for spans: windowed spans already read are not extended.
void TraceRecords::addStations(const std::vector<Station>& stations, bool heights) {
  stations_ = stations;
  heights_ = heights;
  if (whole_) appendStations(*whole_, stations_, heights_);
}

std::shared_ptr<const RecordStore> TraceRecords::covering(int first, int last) const {
  const std::lock_guard<std::mutex> lock(heldMutex_);
  for (const Held& held : held_) {
    if (held.first <= first && last <= held.last) return held.records;
  }
  return nullptr;
}

std::shared_ptr<const RecordStore> TraceRecords::heldSpan(int first, int last) const {
  if (std::shared_ptr<const RecordStore> held = covering(first, last)) return held;
  return read(first, last, first, last);
}

std::shared_ptr<const RecordStore> TraceRecords::spanAhead(int second, int last) const {
  if (std::shared_ptr<const RecordStore> held = covering(second, second)) return held;
  // With second 100 and spans of 100 seconds this reads up to 199, or to last if that comes
  // sooner; long long keeps the sum from overflowing.
  return read(second, second, second, static_cast<int>(std::max<long long>(second, std::min<long long>(last, second + static_cast<long long>(spanSeconds_) - 1))));
}

std::shared_ptr<const RecordStore> TraceRecords::read(int first, int last, int from, int to) const {
  // One reader of the trace at a time; threads whose span is held meanwhile take it and go on.
  const std::lock_guard<std::mutex> reading(readMutex_);
  if (std::shared_ptr<const RecordStore> held = covering(first, last)) return held;  // read meanwhile
  auto records = std::make_shared<RecordStore>(windows_->readSpan(*trace_, from, to));
  appendStations(*records, stations_, heights_);
  const std::lock_guard<std::mutex> lock(heldMutex_);
  held_.push_back({from, to, records});
  // Drops the span read longest ago; a caller still using it keeps it alive through its
  // shared_ptr.
  if (held_.size() > 2) held_.erase(held_.begin());
  return records;
}
