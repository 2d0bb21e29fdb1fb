// FCD timestep by timestep through libxml2's pull reader; SUMO's configuration comment with
// tinyxml2.
#include "scenario/fcd_reader.h"

#include <libxml/xmlreader.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <set>

#include "core/conversions.h"
#include "core/number_text.h"
#include "scenario/foreign_files.h"
#include "scenario/geo_projection.h"

namespace {

bool isMover(const std::string& element) { return element == "vehicle" || element == "person" || element == "container"; }

// SUMO's words for yes and no, in any case; empty for another word.
std::optional<bool> sumoBool(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* yes : {"true", "1", "yes", "on", "x"}) {
    if (word == yes) return true;
  }
  for (const char* no : {"false", "0", "no", "off", "-"}) {
    if (word == no) return false;
  }
  return std::nullopt;
}

// An element of that name anywhere under element.
const tinyxml2::XMLElement* findElement(const tinyxml2::XMLElement* element, const char* name) {
  for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (std::string(child->Name()) == name) return child;
    if (const tinyxml2::XMLElement* found = findElement(child, name)) return found;
  }
  return nullptr;
}

// What SUMO's configuration, which it writes as a comment before the root ("<configuration ...>"),
// says of fcd-output.geo, the comment read as XML; empty without that option.
std::optional<bool> configuredGeo(const std::string& comment) {
  const size_t at = comment.find('<');
  if (at == std::string::npos) return std::nullopt;
  tinyxml2::XMLDocument configuration;
  if (configuration.Parse(comment.c_str() + at, comment.size() - at) != tinyxml2::XML_SUCCESS) return std::nullopt;
  const tinyxml2::XMLElement* root = configuration.RootElement();
  const tinyxml2::XMLElement* geo =
      root && std::string(root->Name()) == "fcd-output.geo" ? root : root ? findElement(root, "fcd-output.geo") : nullptr;
  const char* value = geo ? geo->Attribute("value") : nullptr;
  return value ? sumoBool(value) : std::nullopt;
}

// The refusal of a position that is no place on Earth in a file said to hold degrees.
std::string notDegrees(double x, double y) {
  return "x " + formatNumber(x, 12) + ", y " + formatNumber(y, 12) +
         " is no longitude and latitude, though the file is read as --fcd-output.geo: SUMO writes metres there when its "
         "network has no geo-reference (projParameter=\"!\"); give --no-geo to read them as metres";
}

}  // namespace

bool isFcdExport(const std::string& text) {
  // A file cut short is still one, and its reading says where it ends.
  return rootElementOf(text) == "fcd-export";
}

namespace {

// libxml2's reader over a stream, with the first error it meets.
class FcdStream {
 public:
  explicit FcdStream(std::istream& in) : in_(in) {
    reader_ = xmlReaderForIO(&FcdStream::read, nullptr, this, nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR);
    if (reader_) xmlTextReaderSetStructuredErrorHandler(reader_, &FcdStream::error, this);
  }
  ~FcdStream() {
    if (reader_) xmlFreeTextReader(reader_);
  }
  FcdStream(const FcdStream&) = delete;
  FcdStream& operator=(const FcdStream&) = delete;

  // The next node; false at the end or on an error (then failed() holds).
  bool next() { return reader_ && xmlTextReaderRead(reader_) == 1; }
  bool failed() const { return !reader_ || !errorText_.empty(); }
  const std::string& errorText() const { return errorText_; }
  int errorLine() const { return errorLine_; }

  int type() const { return xmlTextReaderNodeType(reader_); }
  int depth() const { return xmlTextReaderDepth(reader_); }
  std::string name() const { return text(xmlTextReaderConstName(reader_)); }
  std::string value() const { return text(xmlTextReaderConstValue(reader_)); }
  bool isEmpty() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }
  // The line the current node starts on.
  int line() const {
    const xmlNodePtr node = xmlTextReaderCurrentNode(reader_);
    const long line = node ? xmlGetLineNo(node) : -1;
    return line > 0 ? static_cast<int>(line) : xmlTextReaderGetParserLineNumber(reader_);
  }
  std::optional<std::string> attribute(const char* name) const {
    xmlChar* value = xmlTextReaderGetAttribute(reader_, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
  }
  std::optional<double> number(const char* name) const {
    const std::optional<std::string> text = attribute(name);
    return text ? wholeNumber(*text) : std::nullopt;
  }

 private:
  static std::string text(const xmlChar* value) { return value ? reinterpret_cast<const char*>(value) : ""; }
  static int read(void* context, char* buffer, int length) {
    std::istream& in = static_cast<FcdStream*>(context)->in_;
    in.read(buffer, length);
    return static_cast<int>(in.gcount());
  }
  static void error(void* context, xmlErrorPtr error) {
    FcdStream& self = *static_cast<FcdStream*>(context);
    if (!self.errorText_.empty() || !error || error->level < XML_ERR_ERROR) return;
    self.errorText_ = error->message ? error->message : "not well-formed";
    while (!self.errorText_.empty() && (self.errorText_.back() == '\n' || self.errorText_.back() == ' ')) self.errorText_.pop_back();
    self.errorLine_ = error->line;
  }

  std::istream& in_;
  xmlTextReaderPtr reader_ = nullptr;
  std::string errorText_;
  int errorLine_ = 0;
};

// What the reading keeps between timesteps.
struct FcdReading {
  TrackBuilder tracks;
  DegreeBounds bounds;
  std::set<std::string> before, listed;  // the movers of the timestep before, and of this one
  double time = -INFINITY;
  bool geo = false;
};

// A mover of the current timestep; false (problem said) when it is not one the tool can read.
bool readMover(const FcdStream& xml, FcdReading& reading, InputProblem& problem) {
  const std::optional<std::string> id = xml.attribute("id");
  const std::optional<double> x = xml.number("x"), y = xml.number("y");
  if (!id || !x || !y) {
    problem = {xml.line(), "a " + xml.name() + " without an id, or x and y that are numbers"};
    return false;
  }
  if (reading.geo && !(std::abs(*x) <= 180 && std::abs(*y) <= 90)) {
    problem = {xml.line(), notDegrees(*x, *y)};
    return false;
  }
  reading.bounds.add(*x, *y);
  if (!reading.before.count(*id)) reading.tracks.breakRun(*id);
  const std::optional<double> z = xml.number("z");
  if (!reading.tracks.add(*id, {reading.time, *x, *y, z.value_or(0)}, xml.line(), problem)) return false;
  if (z) reading.tracks.carriesHeights();
  if (const std::optional<std::string> type = xml.attribute("type")) reading.tracks.setType(*id, *type);
  reading.listed.insert(*id);
  return true;
}

// A timestep's opening; false (problem said) for one without a time or out of order.
bool readTimestep(const FcdStream& xml, FcdReading& reading, InputProblem& problem) {
  const std::optional<double> time = xml.number("time");
  if (!time || *time <= reading.time) {
    problem = {xml.line(), time ? "a timestep that does not come after the one before" : "a timestep without a time"};
    return false;
  }
  reading.time = *time;
  reading.before = std::move(reading.listed);
  reading.listed.clear();
  return true;
}

}  // namespace

std::optional<TrackScenario> readFcd(std::istream& in, const ReadingOptions& options, InputProblem& problem) {
  FcdStream xml(in);
  FcdReading reading;
  reading.tracks = TrackBuilder(options.spill);
  reading.tracks.breakAfter(options.maxGap);
  std::optional<bool> configured;
  bool rooted = false;
  while (xml.next()) {
    const int type = xml.type();
    if (!rooted && type == XML_READER_TYPE_COMMENT && !configured) configured = configuredGeo(xml.value());
    if (type != XML_READER_TYPE_ELEMENT) continue;
    if (!rooted) {
      if (xml.name() != "fcd-export") {
        problem = {xml.line(), "the root element is not fcd-export"};
        return std::nullopt;
      }
      rooted = true;
      reading.geo = options.geo.value_or(configured.value_or(false));
      continue;
    }
    if (xml.depth() == 1 && xml.name() == "timestep") {
      if (!readTimestep(xml, reading, problem)) return std::nullopt;
    } else if (xml.depth() == 2 && isMover(xml.name()) && !readMover(xml, reading, problem)) {
      return std::nullopt;
    }
  }
  if (xml.failed() || !rooted) {
    problem = {xml.errorLine(), "not well-formed XML (" + (xml.errorText().empty() ? std::string("no root element") : xml.errorText()) + ")"};
    return std::nullopt;
  }
  std::optional<TrackScenario> scenario = reading.tracks.finish(problem);
  if (!scenario) return scenario;
  scenario->lastTime = reading.time;  // the last timestep, listing a vehicle or not
  if (reading.geo && !projectTracks(*scenario, reading.bounds, options.utmZone, problem)) return std::nullopt;
  if (!reading.geo && reading.bounds.withinDegrees()) scenario->warnings.push_back(kMetresWithinDegrees);
  return scenario;
}
