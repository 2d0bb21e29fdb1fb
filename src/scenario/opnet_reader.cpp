// OPNET export and trajectory parsing.
#include "scenario/opnet_reader.h"

#include <algorithm>
#include <optional>

#include "core/conversions.h"
#include "core/messages.h"
#include "core/run_log.h"
#include "platform/filesystem.h"
#include "core/lines.h"

namespace {

// Two independent parsers read an OPNET export. readOpnetExport counts nodes by their elements and
// feeds the conversion, while readOpnetMarkerPlacement counts closing tags and returns bare
// positions. readOpnetReading drives the conversion: it checks that an area is given, reads the
// export, takes a name stem from the first listed trajectory, then opens one trajectory per node
// by index and turns it into timed legs. The order of the starts therefore decides which
// trajectory belongs to which node. Failures it detects are logged and give an empty result, but a
// BadConversion from a malformed number passes through to the caller.
std::optional<std::string> nodeName(const std::string& line) {
  const size_t element = line.find("\t\t<node name=\"");
  if (element == std::string::npos) return std::nullopt;
  const size_t open = line.find('"', element);
  const size_t close = line.find('"', open + 1);
  return line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

// An empty name passes too, because the search finds no offending character in it; idsOf later
// gives such a node its index as id.
bool countsAsNode(const std::string& name) {
  return name.find_first_not_of("0123456789") == std::string::npos;
}

// The value of an attribute line: after value=" (or the 35th character), up to the next quote.
double attributeValue(const std::string& line) {
  const size_t marker = line.find("value=\"");
  // The 7 is the length of value=" itself. Without that marker the start is capped at the line's
  // length, since substr throws when it starts past the end.
  const size_t start = marker == std::string::npos ? std::min<size_t>(34, line.size()) : marker + 7;
  // With no closing quote the count becomes huge and substr stops at the end of the line.
  std::string value = line.substr(start, line.find('"', start) - start);
  const size_t comma = value.find(',');
  if (comma != std::string::npos) value.erase(comma, 1);
  return convertToDouble(value);
}

// "<h>h<m>m<s>s" in seconds.
double durationSeconds(const std::string& text) {
  // Worked example: "1h2m3.5s" is cut to "1h2m3.5" and gives 3600 + 120 + 3.5 = 3723.5 seconds.
  // The minutes mark is searched from the hours mark on, so the pieces cannot overlap.
  const std::string time = text.substr(0, text.find('s'));
  const size_t hours = time.find('h');
  const size_t minutes = time.find('m', hours == std::string::npos ? 0 : hours);
  if (hours == std::string::npos || minutes == std::string::npos) throw BadConversion("convertToDouble(\"" + text + "\")", text);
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
      // Both flags restart at every node element. A node that does not count must switch
      // inCountedNode off, or its pair would go to the last counted node, which is still at the
      // back of the starts.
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
      // The first pair of a counted node wins. The y line has been consumed either way, so later
      // pairs and those of uncounted nodes are passed over in the same steps.
      if (inCountedNode && !hasPair) {
        result.starts.back() = {attributeValue(line), attributeValue(yLine)};
        hasPair = true;
      }
      // The y line becomes the previous line of the next round, as it is the last one taken from
      // the stream.
      line = yLine;
    }
    previous = line;
  }
  return result;
}

namespace {

const std::string kMarker = "\t\t\t</ext-attr>";
// Counted from zero: three tabs and the 31 characters of <attr name="x position" value=" make 34,
// so the value starts at this index.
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
  // Two markers make one node, so 5 markers give 2 positions. Entries that no marker fills keep
  // their initial value.
  std::vector<Position> positions(markers / 2);
  size_t node = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] != kMarker) continue;
    const size_t x = k + 4, y = k + 5;
    // More markers can be met than there are positions, for example when the count is odd; the
    // surplus ones write nothing.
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
  // "Coordinate_Count: 5" gives 5 points and so 4 legs, one between each two neighbours. A line
  // without a blank counts as 0 points.
  const int points = blank == std::string::npos ? 0 : convertToInt(countLine.substr(blank + 1));
  if (points < 0) return std::nullopt;
  return points == 0 ? 0 : points - 1;
}

TrajectoryLeg parseTrajectoryLeg(const std::string& line) {
  const std::vector<std::string> fields = splitFields(line, ',');
  // Field 2, the altitude, is not used. A missing field reads as empty text, and an empty duration
  // has no hours mark, so a line with fewer than four fields ends in BadConversion.
  const auto field = [&](size_t k) { return k < fields.size() ? fields[k] : std::string(); };
  return {convertToDouble(field(0)), convertToDouble(field(1)), durationSeconds(field(3))};
}

namespace {

// Past this count a note goes to the run log; the legs are still read.
constexpr int kManyLegs = 10000;

// The first failed check of a leg, as its message; empty when the leg can be walked.
std::optional<std::string> legProblem(const TrajectoryLeg& leg, Position from, int node) {
  if (!std::isfinite(leg.x)) return "ERROR converting x destination from file\n";
  if (!std::isfinite(leg.y)) return "ERROR converting y destination from file\n";
  if (!std::isfinite(leg.duration)) return "ERROR converting event time from file\n";
  const double dx = leg.x - from.x, dy = leg.y - from.y;
  const std::string of = std::to_string(node) + "\n";
  // Finite coordinates can still fail here: a difference of 1e200 squares to more than a double
  // holds, and the distance becomes infinite.
  if (!std::isfinite(std::sqrt(dx * dx + dy * dy))) return "ERROR calculating distance to destination for node: " + of;
  // A duration of 0 is allowed and skips both speed checks, which would otherwise divide by it. A
  // very short one can still overflow the quotient and is refused.
  if (leg.duration != 0 && !std::isfinite(dx / leg.duration)) return "ERROR calculating speed in x direction for node: " + of;
  if (leg.duration != 0 && !std::isfinite(dy / leg.duration)) return "ERROR calculating speed in y direction for node: " + of;
  return std::nullopt;
}

// Reads one node's legs in order, each checked from where the one before ends (the node's start
// for the first). Empty after a failed check (logged): a count that cannot be read, a leg that
// cannot be walked, or a file that holds fewer legs than its count says.
std::optional<std::vector<TimedLeg>> readLegs(RunContext& context, std::istream& trajectory, const std::string& name, int node,
                                              Position from) {
  const std::optional<int> count = readTrajectoryHeader(trajectory);
  if (!count) {
    logFailure(context, "ERROR reading the coordinate count of " + name + "\n");
    return std::nullopt;
  }
  const int legs = *count;
  if (legs > kManyLegs) {
    context.runLog << "Curent node changes its destination " << legs
                   << " times.\nThis may cause the program to run slowly\n";
  }
  std::vector<TimedLeg> walk;
  double time = 0;
  for (int k = 0; k < legs; ++k) {
    std::string line;
    if (!readLine(trajectory, line)) {
      logFailure(context, "ERROR: " + name + " ends after " + std::to_string(k) + " of its " + std::to_string(legs) +
                              " legs\n");
      return std::nullopt;
    }
    const TrajectoryLeg leg = parseTrajectoryLeg(line);
    if (const auto problem = legProblem(leg, from, node)) {
      logFailure(context, *problem);
      return std::nullopt;
    }
    walk.push_back({leg.x, leg.y, leg.duration});
    // The next leg's distance and speed are checked from this end point. The parameter is a copy,
    // so the caller's start is untouched.
    from = {leg.x, leg.y};
    // A negative duration adds nothing, so the running time never goes backwards.
    time += std::max(0.0, leg.duration);
    // The leg that crosses the limit is kept. Lines after it are not read, so neither a bad leg
    // nor a short file is noticed there.
    if (time > kMaxSteps) break;  // no trace reaches past it
  }
  return walk;
}

// Each node's name in the export; an empty name is its index.
std::vector<std::string> idsOf(const OpnetExport& scenario) {
  std::vector<std::string> ids;
  for (size_t k = 0; k < scenario.names.size(); ++k) ids.push_back(scenario.names[k].empty() ? std::to_string(k) : scenario.names[k]);
  return ids;
}

}  // namespace

std::optional<ScenarioReading> readOpnetReading(RunContext& context, const filenames::ScenarioFiles& files,
                                                const ReadingOptions& options) {
  // Checked before any file is opened, since the export is not asked for an area and the fields at
  // the end need both limits.
  if (!options.area) {
    logFailure(context, "No area limits given\n");
    return std::nullopt;
  }
  const std::string exportPath = files.input();
  const std::unique_ptr<std::istream> in = context.files.openForReading(exportPath);
  if (!in) {
    logFileFailure(context, messages::unableToOpen(exportPath));
    return std::nullopt;
  }
  context.clearConsole();
  context.runLog << "Beginning to read Initial setup...\n";
  const OpnetExport scenario = readOpnetExport(*in);
  context.runLog << "Nodes found: " << scenario.starts.size() << "\n";
  // Without namesFaults an export with no nodes is not refused here and goes on to the trajectory
  // check.
  if (options.namesFaults && scenario.starts.empty()) {
    logFailure(context, platform::toNativePath(exportPath) + ": no node found (no <node name=...> with an x and a y position)\n");
    return std::nullopt;
  }
  const std::string folder = files.opnetTrajectories();
  const auto trajectories = context.files.listDirectory(folder, filenames::kOpnetTrajectoryWildcard);
  if (!trajectories || trajectories->empty()) {
    context.runLog << folder << "\\" << filenames::kOpnetTrajectoryWildcard << "\n";
    logFailure(context, messages::kPathNotValid);
    return std::nullopt;
  }
  context.runLog << messages::folderLocated(folder);
  // Keeps the first listed name up to and including its first dot: "net.0.trj" gives "net.", to
  // which opnetTrajectoryName adds each node's number. The other listed names are not used, so all
  // trajectories must share this stem.
  const std::string stem = trajectories->front().substr(0, trajectories->front().find('.') + 1);
  context.runLog << "Starting location simulation...\n";
  ScenarioReading reading;
  reading.walkStarts = scenario.starts;
  for (int node = 0; node < static_cast<int>(scenario.starts.size()); ++node) {
    const std::string name = filenames::opnetTrajectoryName(stem, node);
    const std::unique_ptr<std::istream> trajectory = context.files.openForReading(filenames::folderPrefix(folder, '\\') + name);
    // Each node gets one entry in walkNotes and one in walks, even when both stay empty, so that
    // the two lists keep the same indexes as walkStarts.
    reading.walkNotes.emplace_back();
    if (!trajectory) {
      // A missing trajectory is not an error: the empty walk leaves the node at its start, and the
      // loop goes on.
      reading.walks.emplace_back();
      reading.walkNotes.back().push_back(messages::couldNotOpen(name));
      continue;
    }
    std::optional<std::vector<TimedLeg>> legs = readLegs(context, *trajectory, name, node, scenario.starts[static_cast<size_t>(node)]);
    // A trajectory that opens but cannot be walked ends the whole reading, and the walks gathered
    // so far are dropped.
    if (!legs) return std::nullopt;
    reading.walks.push_back(std::move(*legs));
  }
  reading.ids = idsOf(scenario);
  // The given area serves twice, as the design's area and as the stated upper limits, so the two
  // agree.
  reading.design.areaX = options.area->x;
  reading.design.areaY = options.area->y;
  reading.design.wholeArea = true;
  reading.stated.maxX = options.area->x;
  reading.stated.maxY = options.area->y;
  reading.label = files.stem;  // the progress lines name the scenario as its trajectory folder does
  return reading;
}
