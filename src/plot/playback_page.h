// The playback page: one self-contained HTML file (inline SVG and a small script of the tool's
// own, nothing fetched) that plays an analysed run's positions sample by sample, with its links and
// components at a range, and a chosen samples.csv column as a line chart beside it.
#pragma once

#include <string>

// Writes the page around data, a JSON object:
//   {"name": <text>, "range": <m>, "ranges": [<m>...], "step": <samples per frame kept>,
//    "area": [minX, minY, maxX, maxY], "times": [<s>...], "ids": [<text>...],
//    "frames": [[x0, y0, x1, y1, ...]...] (null, null for an absent node),
//    "chart": {"second": [<s>...], "columns": {<name>: [<value or null>...]}}}
std::string playbackPage(const std::string& title, const std::string& data);
