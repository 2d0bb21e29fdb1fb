// OPNET export and trajectory parsing.
#include "scenario/opnet_reader.h"

#include <algorithm>
#include <optional>

#include "core/conversions.h"
#include "core/lines.h"

namespace {

std::optional<std::string> nodeName(const std::string& line) {
  const size_t element = line.find("\t\t<node name=\"");
  if (element == std::string::npos) return std::nullopt;
  const size_t open = line.find('"', element);
  const size_t close = line.find('"', open + 1);
  return line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

bool countsAsNode(const std::string& name) {
  return name.find_first_not_of("0123456789") == std::string::npos;
}

// The value of an attribute line: after value=" (or the 35th character), up to the next quote.
double attributeValue(const std::string& line) {
  const size_t marker = line.find("value=\"");
  const size_t start = marker == std::string::npos ? std::min<size_t>(34, line.size()) : marker + 7;
  std::string value = line.substr(start, line.find('"', start) - start);
  const size_t comma = value.find(',');
  if (comma != std::string::npos) value.erase(comma, 1);
  return convertToDouble(value);
}

// "<h>h<m>m<s>s" in seconds.
double durationSeconds(const std::string& text) {
  const std::string time = text.substr(0, text.find('s'));
  const size_t hours = time.find('h');
  const size_t minutes = time.find('m', hours == std::string::npos ? 0 : hours);
  if (hours == std::string::npos || minutes == std::string::npos) throw BadConversion("convertToDouble(\"" + text + "\")");
  return convertToDouble(time.substr(0, hours)) * 3600 +
         convertToDouble(time.substr(hours + 1, minutes - hours - 1)) * 60 +
         convertToDouble(time.substr(minutes + 1));
}

}  // namespace

OpnetExport readOpnetExport(std::istream& in) {
  OpnetExport result;
  std::string line, previous;
  bool inCountedNode = false, hasPair = false;
  while (readLine(in, line)) {
    if (const std::optional<std::string> name = nodeName(line)) {
      inCountedNode = countsAsNode(*name);
      hasPair = false;
      if (inCountedNode) {
        result.starts.push_back({0, 0});
        result.names.push_back(*name);
      }
    } else if (previous.find("</ext-attr>") != std::string::npos &&
               line.find("<attr name=\"x position\"") != std::string::npos) {
      std::string yLine;
      readLine(in, yLine);
      if (inCountedNode && !hasPair) {
        result.starts.back() = {attributeValue(line), attributeValue(yLine)};
        hasPair = true;
      }
      line = yLine;
    }
    previous = line;
  }
  return result;
}

namespace {

const std::string kMarker = "\t\t\t</ext-attr>";
constexpr size_t kMarkerValueColumn = 34;

// A marker rule value line from its 35th character, without its first comma, in whole metres.
double markerValue(const std::string& line) {
  std::string text = line.size() > kMarkerValueColumn ? line.substr(kMarkerValueColumn) : "";
  const size_t comma = text.find(',');
  if (comma != std::string::npos) text.erase(comma, 1);
  return leadingWholeNumber(text);
}

}  // namespace

std::vector<Position> readOpnetMarkerPlacement(std::istream& in) {
  std::vector<std::string> lines;
  for (std::string line; readLine(in, line);) lines.push_back(std::move(line));
  const size_t markers = static_cast<size_t>(std::count(lines.begin(), lines.end(), kMarker));
  std::vector<Position> positions(markers / 2);
  size_t node = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] != kMarker) continue;
    const size_t x = k + 4, y = k + 5;
    if (node < positions.size()) {
      positions[node] = {x < lines.size() ? markerValue(lines[x]) : 0, y < lines.size() ? markerValue(lines[y]) : 0};
    }
    ++node;
    k = std::min(y, lines.size());  // the lines read are not tested as markers
  }
  return positions;
}

std::optional<int> readTrajectoryHeader(std::istream& in) {
  std::string line;
  for (int skip = 0; skip < 6; ++skip) readLine(in, line);
  std::string countLine;
  readLine(in, countLine);
  readLine(in, line);
  const size_t blank = countLine.find(' ');
  const int points = blank == std::string::npos ? 0 : convertToInt(countLine.substr(blank + 1));
  if (points < 0) return std::nullopt;
  return points == 0 ? 0 : points - 1;
}

TrajectoryLeg parseTrajectoryLeg(const std::string& line) {
  const std::vector<std::string> fields = splitFields(line, ',');
  const auto field = [&](size_t k) { return k < fields.size() ? fields[k] : std::string(); };
  return {convertToDouble(field(0)), convertToDouble(field(1)), durationSeconds(field(3))};
}
