// CORE setup parsing by block and key.
#include "scenario/imn_reader.h"

#include <algorithm>

#include "core/conversions.h"
#include "core/lines.h"

namespace {

// The text between the first braces of a line.
std::string braced(const std::string& line) {
  // Without an opening brace, open is npos and the search for the closing one finds nothing
  // either; without a closing brace the rest of the line is taken.
  const size_t open = line.find('{'), close = line.find('}', open);
  if (open == std::string::npos) return "";
  return line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

// Reads the key lines of one object's block; depth counts the braces open inside it.
void readObjectLine(const std::string& line, int depth, ImnObject& object) {
  const std::vector<std::string_view> key = splitWords(line);
  // Tested before the depth check, since the line sits in nested blocks. The first range that
  // parses is kept: "range=240" gives 240.
  if (key.size() == 1 && key[0].substr(0, 6) == "range=" && !object.range) {
    object.range = wholeNumber(key[0].substr(6));  // nested in its configuration block
  }
  // Only lines directly in the node's block count, so a "type" inside a nested block cannot
  // overwrite the node's own.
  if (depth != 1) return;
  if (key.size() >= 2 && key[0] == "type") object.type = key[1];
  if (key.size() >= 2 && key[0] == "model") object.model = key[1];
  if (!key.empty() && key[0] == "iconcoords") object.iconCoordinates = braced(line);
  if (!key.empty() && key[0] == "interface-peer") {
    const std::string peers = braced(line);
    // "{e0 n8}" splits into e0 and n8, and the second word is the peer.
    const std::vector<std::string_view> peer = splitWords(peers);
    if (peer.size() >= 2) object.peers.emplace_back(peer[1]);
  }
}

}  // namespace

std::vector<ImnObject> readImnSetup(std::istream& in) {
  std::vector<ImnObject> objects;
  std::string line;
  int depth = 0;
  bool inObject = false;
  while (readLine(in, line)) {
    const std::vector<std::string_view> key = splitWords(line);
    // Only a block at the outermost level opens an object; a "node n9 {" inside another block is
    // passed over.
    if (depth == 0 && key.size() >= 3 && key[0] == "node" && key[2] == "{") {
      objects.push_back({std::string(key[1]), "", "", "", {}, std::nullopt});
      inObject = true;
    } else if (inObject) {
      // Called before this line's braces are counted, so depth is the one at the line's start:
      // "network-config {" is read at 1, its contents at 2.
      readObjectLine(line, depth, objects.back());
    }
    // A line with balanced braces, such as "iconcoords {186.2 137.9}", leaves the depth as it was.
    depth += static_cast<int>(std::count(line.begin(), line.end(), '{')) -
             static_cast<int>(std::count(line.begin(), line.end(), '}'));
    // Ends the object, and also absorbs a surplus closing brace, which would otherwise keep depth
    // below 0 and hide the next node block.
    if (depth <= 0) {
      depth = 0;
      inObject = false;
    }
  }
  return objects;
}

int countCoreNodes(const std::vector<ImnObject>& objects) {
  return static_cast<int>(std::count_if(objects.begin(), objects.end(), isConversionNode));
}

std::optional<double> wlanRange(const std::vector<ImnObject>& objects) {
  for (const ImnObject& object : objects) {
    if (isWlan(object) && object.range && *object.range > 0) return object.range;
  }
  return std::nullopt;
}
