/*
 * Builds the SampleRadio of a trace; the model comes first, because the equipped flags and the
 * disk flag are both derived from it.
 */
#include "dynamic/trace_radio.h"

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
