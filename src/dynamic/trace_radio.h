// The run's radio over a trace's nodes: the stations after them, each node's own range and key,
// and which nodes are equipped.
#pragma once

#include <string>
#include <vector>

#include "core/radio_settings.h"
#include "dynamic/sample_pipeline.h"
#include "trace/trace_reader.h"

// Adds each station as a node after the trace's: one record, present throughout (with its height
// in a trace of heights).
void addStations(RecordStore& store, const std::vector<Station>& stations, bool heights);

// The radio of nodes with these ids and types (stations last, after movingNodes moving ones):
// a node's range is its station's own, else its type's; moving nodes are equipped by the seed
// and their ids when a share is given, stations always.
SampleRadio sampleRadioOf(const RadioSettings& radio, const std::vector<std::string>& ids, const std::vector<std::string>& types,
                          int movingNodes);
