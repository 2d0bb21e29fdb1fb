// A run's trace and tables gathered into the playback page.
#include "plot/playback.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "core/conversions.h"
#include "core/csv.h"
#include "core/file_names.h"
#include "core/measured_range.h"
#include "core/number_text.h"
#include "core/timing.h"
#include "dynamic/statistics_files.h"
#include "platform/filesystem.h"
#include "platform/staged_files.h"
#include "plot/playback_page.h"
#include "trace/run_files.h"
#include "trace/trace_clock.h"
#include "trace/trace_reader.h"

namespace {

// The length of the UTF-8 sequence that starts at text[at], or 0 when the bytes there are none.
size_t utf8Length(const std::string& text, size_t at) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three, 0xF0 four. Continuation
  // bytes, and 0xC0 and 0xC1, which could only begin overlong forms, give 0. Leads above 0xF4 fall
  // into the three-byte case here and are refused on the next line.
  const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
  }
  // Some leads allow only part of the continuation range after them: ED A0 80 has the right shape
  // but would be U+D800, and E0 80 80 would spell U+0000 in three bytes.
  const unsigned char second = byte(at + 1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;  // overlong, a surrogate, or past U+10FFFF
  }
  return length;
}

// "\u00XX": the character of byte's value, escaped.
void appendEscaped(std::string& out, unsigned char byte) {
  char code[8];
  std::snprintf(code, sizeof code, "\\u%04x", byte);
  out += code;
}

// A JSON string: quoted, escaped, and never "</script>" inside a page. A byte that begins no UTF-8
// character (an id from a file in another encoding) is the character of its value, as Latin-1 reads it.
std::string jsonText(const std::string& text) {
  std::string out = "\"";
  for (size_t at = 0; at < text.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      const size_t length = utf8Length(text, at);
      if (length == 0) {
        appendEscaped(out, c);
      } else {
        out.append(text, at, length);
        // The loop's own ++at takes the last step: a two-byte character adds 1 here and 1 there.
        at += length - 1;
      }
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<' || c == '>' || c == '&') {
      appendEscaped(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// A coordinate to the millimetre, as few digits as that takes.
std::string jsonMetres(double value) {
  // JSON has no NaN or infinity. A finite 1.23456 becomes 1234.56, rounds to 1235 and is written
  // from 1.235.
  if (!std::isfinite(value)) return "null";
  return formatNumber(std::round(value * 1000) / 1000, 15);
}

// A missing or non-finite value becomes null, which the page's chart leaves out of its curve.
std::string jsonNumber(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? formatNumber(*value, 12) : "null";
}

// The ranges of samples.csv in order (each as its rows spell it, and as the number the page
// draws), and the one drawn first; why not. A range that is no number is refused by line: nothing
// of a results folder enters the page but as a parsed number or an escaped text.
struct RunRanges {
  std::vector<std::string> texts;
  std::vector<double> metres;
  size_t first = 0;
};

std::optional<RunRanges> rangesOf(const CsvTable& samples, const std::string& path, const std::optional<int>& wanted, std::string& problem) {
  RunRanges ranges;
  for (size_t k = 0; k < samples.rows.size(); ++k) {
    const auto& row = samples.rows[k];
    // Ranges are told apart by spelling, not by value, because chartData picks its rows by the
    // same text.
    if (row.empty() || std::find(ranges.texts.begin(), ranges.texts.end(), row[0]) != ranges.texts.end()) continue;
    const std::optional<double> metres = wholeNumber(row[0]);
    // Zero and negative ranges are refused too: the page divides coordinates by the range to find
    // grid cells.
    if (!metres || *metres <= 0) {
      problem = platform::toNativePath(path) + ": line " + std::to_string(samples.lines[k]) + ": the range \"" + row[0] +
                "\" is not a number of metres";
      return std::nullopt;
    }
    ranges.texts.push_back(row[0]);
    ranges.metres.push_back(*metres);
  }
  if (ranges.texts.empty()) {
    problem = "the run's samples.csv has no row";
    return std::nullopt;
  }
  if (!wanted) return ranges;
  for (size_t k = 0; k < ranges.metres.size(); ++k) {
    if (ranges.metres[k] == *wanted) {
      ranges.first = k;
      return ranges;
    }
  }
  std::string held;
  for (const std::string& range : ranges.texts) held += (held.empty() ? "" : ", ") + range;
  problem = "--range: the run was not analysed at " + std::to_string(*wanted) + " m (its ranges: " + held + ")";
  return std::nullopt;
}

// The chart's data: samples.csv's numeric columns at range.
std::string chartData(const CsvTable& samples, const std::string& range) {
  std::ostringstream second, columns;
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : samples.rows) {
    if (!row.empty() && row[0] == range) rows.push_back(row);
  }
  second << "[";
  for (size_t k = 0; k < rows.size(); ++k) second << (k ? "," : "") << jsonNumber(rows[k].size() > 1 ? wholeNumber(rows[k][1]) : std::nullopt);
  second << "]";
  columns << "{";
  bool first = true;
  // The first two columns are the range and the second, so the figures start at index 2. A short
  // row gives null instead of being skipped, which keeps each column as long as the list of
  // seconds, with value k beside second k.
  for (size_t c = 2; c < samples.columns.size(); ++c) {
    columns << (first ? "" : ",") << jsonText(samples.columns[c]) << ":[";
    first = false;
    for (size_t k = 0; k < rows.size(); ++k) columns << (k ? "," : "") << jsonNumber(c < rows[k].size() ? wholeNumber(rows[k][c]) : std::nullopt);
    columns << "]";
  }
  columns << "}";
  return "{\"second\":" + second.str() + ",\"columns\":" + columns.str() + "}";
}

}  // namespace

// The checks of paths, tables and range come before the trace is opened, and the page's data is
// gathered in memory, so the output file is not created until all of it is ready.
bool writePlayback(RunContext& context, const PlaybackSettings& settings, std::ostream& out, std::string& problem) {
  const std::optional<RunFiles> found = existingRunFiles(context.files, settings.path, problem);
  if (!found) return false;
  const RunFiles& run = *found;
  if (const auto own = settings.output.empty() ? std::nullopt : runFileProblem(context.files, run.folder, run.trace, settings.output)) {
    problem = "--output: " + *own;
    return false;
  }
  const std::optional<CsvTable> samples = readCsvTable(context.files, run.folder + filenames::kSamplesCsv);
  if (!samples) {
    problem = platform::toNativePath(settings.path) + " holds no analysed run (no " + filenames::kSamplesCsv + "): analyse it first";
    return false;
  }
  if (isOfRecordedContacts(*samples)) {
    problem = platform::toNativePath(settings.path) + " is a run of recorded contacts: its nodes have no places to play back";
    return false;
  }
  const std::optional<RunRanges> ranges = rangesOf(*samples, run.folder + filenames::kSamplesCsv, settings.range, problem);
  if (!ranges) return false;
  const std::optional<OpenTrace> loaded = openRunTrace(
      context.files, run, "a playback needs the run's trace: give the trace (<name>_out.txt) or the folder that holds it", problem, context.recordBudget);
  if (!loaded) return false;
  const TraceClock& clock = *loaded->clock;
  std::vector<int> records;
  for (int record : clock.sampledRecords(*loaded->header)) {
    const double t = clock.samples().seconds(record);
    // The billionth of a second of slack keeps a sample on the window's edge whose time is off by
    // rounding: 0.30000000000000004 still counts for --to 0.3.
    if ((!settings.from || t >= *settings.from - 1e-9) && (!settings.to || t <= *settings.to + 1e-9)) records.push_back(record);
  }
  if (records.empty()) {
    problem = "--from/--to: no sample from " + formatNumber(settings.from.value_or(0)) + " to " +
              (settings.to ? formatNumber(*settings.to) + " s" : std::string("the end"));
    return false;
  }
  // About 14 bytes per node and sample: above the limit, every step-th sample is kept.
  const double bytes = 14.0 * static_cast<double>(loaded->header->nodeCount) * static_cast<double>(records.size());
  // For 100 nodes and 20000 samples the estimate is 28,000,000 bytes; over a limit of 20,000,000
  // that is 1.4, rounded up to a step of 2. The lower bound of 1 keeps the step from being 0 when
  // there are no nodes, which would stall the loops below.
  const size_t step = static_cast<size_t>(std::max(1.0, std::ceil(bytes / static_cast<double>(settings.sizeLimit))));
  std::ostringstream data;
  data << "{\"name\":" << jsonText(filenames::baseName(run.trace)) << ",\"range\":" << jsonNumber(ranges->metres[ranges->first]) << ",\"ranges\":[";
  for (size_t k = 0; k < ranges->metres.size(); ++k) data << (k ? "," : "") << jsonNumber(ranges->metres[k]);
  data << "],\"step\":" << step << ",\"area\":[" << jsonMetres(loaded->header->originX) << ',' << jsonMetres(loaded->header->originY) << ','
       << jsonMetres(loaded->header->originX + loaded->header->areaX) << ',' << jsonMetres(loaded->header->originY + loaded->header->areaY)
       << "],\"ids\":[";
  const size_t named = std::max(loaded->ids.size(), static_cast<size_t>(std::max(loaded->header->nodeCount, 0)));
  for (size_t k = 0; k < named; ++k) data << (k ? "," : "") << jsonText(loaded->idOf(static_cast<int>(k)));
  data << "],\"times\":[";
  // times and frames are thinned by the same step, so the page can use one index for both.
  for (size_t k = 0; k < records.size(); k += step) data << (k ? "," : "") << timeText(clock.samples().seconds(records[k]));
  data << "],\"frames\":[";
  for (size_t k = 0; k < records.size(); k += step) {
    data << (k ? ",[" : "[");
    const std::shared_ptr<const RecordStore> frame = loaded->records->spanAhead(records[k], records.back());
    for (int node = 0; node < loaded->header->nodeCount; ++node) {
      // An absent node still fills two places, so node n is at 2n and 2n + 1 in its frame, where
      // the page looks for it.
      const std::optional<Position> at = frame->positionAt(node, records[k]);
      data << (node ? "," : "") << (at ? jsonMetres(at->x) + "," + jsonMetres(at->y) : std::string("null,null"));
    }
    data << "]";
  }
  // The chart gets all of the range's rows, without the window or the thinning; the page drops the
  // seconds outside its first and last sample.
  data << "],\"chart\":" << chartData(*samples, ranges->texts[ranges->first]) << "}";
  const std::string page = settings.output.empty() ? run.folder + "playback.html" : settings.output;
  platform::StagedFiles staged(context.files);
  std::ostream* file = staged.create(page);
  if (file) *file << playbackPage(filenames::baseName(run.trace) + " playback", data.str());
  // commit returns a path when it fails and nothing when it succeeds, so a true value here is the
  // failure. It is skipped when create failed, and the destructor of staged then clears up.
  if (!file || staged.commit()) {
    problem = "--output: unable to write " + platform::toNativePath(page);
    return false;
  }
  // The count of kept samples is rounded up, since the first one stays at any step: 5 samples at
  // step 2 keep indexes 0, 2 and 4, and (5 + 1) / 2 is 3.
  out << "wrote " << platform::toNativePath(page) << ": " << loaded->header->nodeCount << " nodes, "
      << (records.size() + step - 1) / step << " samples" << (step > 1 ? " (every " + std::to_string(step) + "th kept: size limit)" : "") << "\n";
  return true;
}
