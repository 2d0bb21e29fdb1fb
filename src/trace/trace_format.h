// The position trace, the hand-over from a conversion to the dynamic analysis, stated once for
// its writer and its reader:
//
//   <scenario path>                            the title line (control characters as "?")
//   <nodes> <refresh interval> <range> <area x> <area y> 0
//   <node> <step> <x> <y>                      one record per second, steps from 1
//   Node <node> has reached its destination.   the block's closing line
//   <empty line>                               ... one block per node, in index order ...
//   #                                          the end section
//   <run time>                                 no line end after it
//
// A trace of exact timing (core/timing.h) says so on a third line, and holds one record per
// sample instead, from time 0:
//
//   timing exact <min x> <min y> [heights]     the area's corner; area x and y are its size;
//                                              "heights": every record ends with a height z
//   <node> <t> <x> <y> [<z>]                   t = 0, interval, 2 interval, ... up to the duration
//   <node> <t> - - [-]                         the node is absent at t (it has left or not come)
//   <node> <t> - - [-] <k>                     ... and at the k - 1 samples after t (k >= 2); a
//                                              trace written before holds one line per absence
//   ...
//   <duration>                                 the scenario's length in seconds, maybe fractional
#pragma once

#include <string>

namespace trace_format {

inline constexpr const char* kExactTimingWords = "timing exact";
// Last on the timing line of a trace whose records hold heights.
inline constexpr const char* kHeightsWord = "heights";
// The x and y of a node absent at a sample.
inline constexpr const char* kAbsent = "-";

inline constexpr const char* kEndSection = "#";

// The line that closes node's block; a reader knows it by the word "Node".
inline std::string closingLine(int node) { return "Node " + std::to_string(node) + " has reached its destination."; }
inline constexpr const char* kClosingWord = "Node";

}  // namespace trace_format
