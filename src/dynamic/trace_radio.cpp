#include "dynamic/trace_radio.h"

void addStations(RecordStore& store, const std::vector<Station>& stations, bool heights) {
  if (store.blockStart.empty()) store.blockStart.push_back(0);
  for (const Station& station : stations) {
    const int node = static_cast<int>(store.blockStart.size()) - 1;
    store.add({node, 0, station.at.x, station.at.y}, false);
    if (heights) store.heights.push_back(station.z);
    if (!store.blockLengths.empty()) store.endBlock();  // kept as the blocks read before it
    store.blockStart.push_back(store.records.size());
  }
}

SampleRadio sampleRadioOf(const RadioSettings& radio, const std::vector<std::string>& ids, const std::vector<std::string>& types,
                          int movingNodes) {
  SampleRadio sample;
  const size_t firstStation = static_cast<size_t>(movingNodes);
  sample.model = radioModelOf(radio, ids, types, firstStation);
  sample.equipped = equippedOf(radio, sample.model, firstStation);
  sample.movingNodes = movingNodes;
  sample.disk = sample.model.isDisk();
  return sample;
}
