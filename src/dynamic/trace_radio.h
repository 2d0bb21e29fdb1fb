// The run's radio over a trace's nodes: the stations after them, each node's own range and key,
// and which nodes are equipped.
#pragma once

#include <string>
#include <vector>

#include "core/radio_settings.h"
#include "dynamic/sample_pipeline.h"
#include "trace/trace_reader.h"

// The radio of nodes with these ids and types (stations last, after movingNodes moving ones):
// a node's range is its station's own, else its type's; moving nodes are equipped by the seed
// and their ids when a share is given, stations always.
SampleRadio sampleRadioOf(const RadioSettings& radio, const std::vector<std::string>& ids, const std::vector<std::string>& types,
                          int movingNodes);
