// Times loading a position trace into the record store, as operation "2" does before replaying:
//   load_trace TRACE
#include <chrono>
#include <fstream>
#include <iostream>

#include "trace/record_windows.h"

// Reads the trace twice through one stream, first for the run time and then for the header and
// records, because readRecords needs the run time; both passes are timed.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: load_trace TRACE\n";
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::ifstream in(argv[1]);
  const std::optional<int> runTime = readRunTime(in);
  if (!runTime) return std::cerr << "incomplete trace\n", 1;
  // The first pass may leave end-of-file and fail bits set, and seekg does nothing while the fail
  // bit is set, so the state is cleared before rewinding.
  in.clear();
  in.seekg(0);
  const TraceHeader header = readTraceHeader(in);
  const std::optional<RecordStore> store = readRecords(in, header.nodeCount, *runTime, false);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!store) return std::cerr << "incomplete trace\n", 1;
  // MB here means 10^6 bytes and counts the records alone: 2,000,000 records of 24 bytes would
  // show as 48.
  std::cout << "nodes " << header.nodeCount << " run time " << *runTime << " records "
            << store->records.size() << " (" << store->records.size() * sizeof(TraceRecord) / 1e6
            << " MB) loaded in " << seconds << " s\n";
  return 0;
}
