// Reading the four forms of recorded contacts into one list of contacts among numbered ids.
#include "scenario/contact_trace.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "core/conversions.h"
#include "core/csv.h"
#include "core/lines.h"
#include "core/number_text.h"

// Turns a text trace of meetings into one ContactTrace, whose contacts name nodes by number and
// give times in seconds. readContactTrace picks the reader of the form; each reader checks its
// lines, converts times through secondsOf and hands its contacts to a shared TraceBuilder, which
// filters, counts and numbers them. The first bad line ends the reading with a problem and no
// trace. finished closes the builder, so it has to follow the last add. The table here ties each
// form to its word and help text and is searched in both directions.
const std::vector<ContactFormRow>& contactFormTable() {
  static const std::vector<ContactFormRow> table{
      {ContactForm::Tij, "tij", "tij (t i j lines: i and j met in the --contact-step seconds that end at t)"},
      {ContactForm::Intervals, "intervals", "intervals (a b start end lines: a saw b from start to end)"},
      {ContactForm::OneEvents, "one-events", "one-events (The ONE's t CONN a b up|down lines)"},
      {ContactForm::Table, "contact-csv", "contact-csv (a CSV with a,b,start,end or time,a,b columns)"},
  };
  return table;
}

// The whole word must match, case included, so "TIJ" finds no form.
std::optional<ContactForm> contactFormOf(const std::string& word) {
  for (const ContactFormRow& row : contactFormTable()) {
    if (word == row.word) return row.form;
  }
  return std::nullopt;
}

// A form without a row gives an empty word rather than a null pointer, so a form added to the enum
// needs its row in the table too.
const char* contactFormWord(ContactForm form) {
  for (const ContactFormRow& row : contactFormTable()) {
    if (row.form == form) return row.word;
  }
  return "";
}

namespace {

// The columns of one contact line: the ids, and the times it gives.
struct ContactLine {
  // The ids stand as the reader gives them; TraceBuilder::add numbers them and puts the smaller
  // number first.
  std::string a, b;
  double start = 0, end = 0;
  bool startOpen = false;
};

// Builds the trace line by line: the ids numbered, repeats and self-contacts counted.
class TraceBuilder {
 public:
  // Only a reference to how is kept, so the options must outlive the builder.
  TraceBuilder(ContactForm form, const ContactReading& how) : how_(how) { trace_.form = form; }

  // The tests run in a fixed order: self-contact, kept ids, repeat. A line is counted under the
  // first test that stops it, so a second copy of a kept-out line counts as kept out again. Ids
  // are numbered after all three, so the trace lists no id without a contact.
  void add(const ContactLine& line) {
    ++trace_.lines;
    if (line.a == line.b) {
      ++trace_.selfContacts;
      return;
    }
    if (how_.kept && (!how_.kept->count(line.a) || !how_.kept->count(line.b))) {
      ++trace_.keptOut;
      return;
    }
    // The key holds the ids in the order given, so "1 2" and "2 1" over the same times stay two
    // contacts. Times compare as numbers, so 20 and 20.0 are a repeat.
    if (!seen_.insert({line.a, line.b, line.start, line.end}).second) {
      ++trace_.repeated;
      return;
    }
    // a is numbered before b, which keeps the ids in order of appearance. The swap then gives a <
    // b; equal numbers cannot occur, since self-contacts have already returned.
    int a = number(line.a), b = number(line.b);
    if (a > b) std::swap(a, b);
    // An open start is not part of the contact: the step (0, 20] makes the first time 20, an
    // interval from 0 to 20 makes it 0.
    const double first = line.startOpen ? line.end : line.start;
    // The first contact sets both bounds whatever their initial 0, so the push_back must stay
    // below these two tests.
    if (trace_.contacts.empty() || first < trace_.first) trace_.first = first;
    if (trace_.contacts.empty() || line.end > trace_.last) trace_.last = line.end;
    pairs_.insert({a, b});
    trace_.stepped = trace_.stepped || line.startOpen;
    trace_.contacts.push_back({a, b, line.start, line.end, line.startOpen});
  }

  // Moves the trace out, so a builder can be finished only once.
  ContactTrace finish() {
    trace_.pairs = static_cast<long long>(pairs_.size());
    return std::move(trace_);
  }

 private:
  // The next number is the length of ids, so the map and the list grow together and ids[number]
  // gives the id back.
  int number(const std::string& id) {
    const auto [at, added] = numbers_.emplace(id, static_cast<int>(trace_.ids.size()));
    if (added) trace_.ids.push_back(id);
    return at->second;
  }

  const ContactReading& how_;
  ContactTrace trace_;
  std::unordered_map<std::string, int> numbers_;
  std::set<std::tuple<std::string, std::string, double, double>> seen_;
  // Numbered pairs, smaller first, so both directions of a meeting count as one pair.
  std::set<std::pair<int, int>> pairs_;
};

// A time of the file in seconds; none for a field that is no number.
std::optional<double> secondsOf(std::string_view field, const ContactReading& how) {
  const std::optional<double> value = wholeNumber(field);
  if (!value) return std::nullopt;
  // With a unit of 0.001 the field 1500 becomes 1.5. The step of ContactReading is in seconds
  // already and is not scaled.
  return *value * how.timeUnit;
}

std::string quoted(std::string_view field) { return "\"" + std::string(field) + "\""; }

// Reads the lines of a form of blank-separated fields through take, which says what is wrong with
// a line; false, with the problem, at the first such line.
template <typename Take>
bool readLines(std::istream& in, InputProblem& problem, const Take& take) {
  int number = 0;
  for (std::string line; readLine(in, line);) {
    // Counted before blank and # lines are skipped, so that a problem gives the line's place in
    // the file.
    ++number;
    // The fields are views into line and hold for this round only, so take has to copy what it
    // keeps.
    const std::vector<std::string_view> fields = splitWords(line);
    if (fields.empty() || fields.front().front() == '#') continue;
    if (std::optional<std::string> what = take(fields)) {
      problem = {number, *what};
      return false;
    }
  }
  return true;
}

// The trace built; none, with the problem, without a contact.
std::optional<ContactTrace> finished(TraceBuilder& builder, InputProblem& problem) {
  ContactTrace trace = builder.finish();
  if (trace.contacts.empty()) {
    problem = {0, "no contact between two ids" + std::string(trace.keptOut > 0 ? " that --keep-ids keeps" : "")};
    return std::nullopt;
  }
  return trace;
}

// Times of a form in time order must not go back.
struct TimeOrder {
  std::optional<double> last;
  std::optional<std::string> check(double t, std::string_view field) {
    // Equal times pass, as many lines can share one time. The field is quoted as written, while
    // the time before it is shown in seconds, after the unit is applied.
    if (last && t < *last) return "the time " + quoted(field) + " goes back (after " + formatNumber(*last) + "): the lines must be in time order";
    last = t;
    return std::nullopt;
  }
};

std::optional<ContactTrace> readTij(std::istream& in, const ContactReading& how, TraceBuilder& builder, InputProblem& problem) {
  TimeOrder order;
  const bool read = readLines(in, problem, [&](const std::vector<std::string_view>& f) -> std::optional<std::string> {
    if (f.size() < 3) return std::string("a tij line holds t i j");
    const std::optional<double> t = secondsOf(f[0], how);
    if (!t) return quoted(f[0]) + " is not a time";
    if (auto back = order.check(*t, f[0])) return back;
    // With a step of 20, a line at t = 40 gives the contact (20, 40]. Fields after the third are
    // ignored.
    builder.add({std::string(f[1]), std::string(f[2]), *t - how.step, *t, true});
    return std::nullopt;
  });
  return read ? finished(builder, problem) : std::nullopt;
}

// Each line holds both its times, so the lines may come in any time order.
std::optional<ContactTrace> readIntervals(std::istream& in, const ContactReading& how, TraceBuilder& builder, InputProblem& problem) {
  const bool read = readLines(in, problem, [&](const std::vector<std::string_view>& f) -> std::optional<std::string> {
    if (f.size() < 4) return std::string("an intervals line holds a b start end");
    const std::optional<double> start = secondsOf(f[2], how), end = secondsOf(f[3], how);
    if (!start) return quoted(f[2]) + " is not a time";
    if (!end) return quoted(f[3]) + " is not a time";
    if (*end < *start) return "the end " + quoted(f[3]) + " is before the start " + quoted(f[2]);
    builder.add({std::string(f[0]), std::string(f[1]), *start, *end, false});
    return std::nullopt;
  });
  return read ? finished(builder, problem) : std::nullopt;
}

// Counts the open ups of each pair and makes one contact from the first up to the down that closes
// the last. Ups at 10 and 12 with downs at 15 and 20 give a single contact from 10 to 20.
std::optional<ContactTrace> readEvents(std::istream& in, const ContactReading& how, TraceBuilder& builder, InputProblem& problem) {
  TimeOrder order;
  struct Open {
    int ups = 0;
    // The time of the up that raised ups from 0 to 1; it has no meaning while ups is 0.
    double since = 0;
  };
  std::map<std::pair<std::string, std::string>, Open> open;  // by the pair's ids, smaller first
  const bool read = readLines(in, problem, [&](const std::vector<std::string_view>& f) -> std::optional<std::string> {
    if (f.size() < 5 || f[1] != "CONN") return std::string("an event line holds t CONN a b up|down");
    const std::optional<double> t = secondsOf(f[0], how);
    if (!t) return quoted(f[0]) + " is not a time";
    if (f[4] != "up" && f[4] != "down") return quoted(f[4]) + " is not up or down";
    if (auto back = order.check(*t, f[0])) return back;
    std::pair<std::string, std::string> ids{std::string(f[2]), std::string(f[3])};
    // Lets "b a down" close what "a b up" opened. The order is that of text, so "10" comes before
    // "9".
    if (ids.second < ids.first) std::swap(ids.first, ids.second);
    Open& pair = open[ids];
    if (f[4] == "up") {
      if (pair.ups++ == 0) pair.since = *t;
    } else if (pair.ups > 0 && --pair.ups == 0) {
      // A down with no open up changes nothing: the count stays at 0 and no contact is made.
      builder.add({ids.first, ids.second, pair.since, *t, false});
    }
    return std::nullopt;
  });
  if (!read) return std::nullopt;
  // A pair still up at the end is up to the last event.
  for (const auto& [ids, pair] : open) {
    // The last event may be of another pair: an up at 10 in a trace whose last event is at 50
    // gives 10 to 50.
    if (pair.ups > 0) builder.add({ids.first, ids.second, pair.since, order.last.value_or(pair.since), false});
  }
  return finished(builder, problem);
}

// The column of name in a header; none without it.
std::optional<size_t> columnOf(const std::vector<std::string>& header, const char* name) {
  const auto at = std::find(header.begin(), header.end(), name);
  return at == header.end() ? std::nullopt : std::optional<size_t>(static_cast<size_t>(at - header.begin()));
}

// A record of the table through the project's CSV reader (quotes as RFC 4180 says), each field's
// blanks and tabs around it trimmed.
bool nextRecord(CsvReader& reader, std::vector<std::string>& fields) {
  if (!reader.next(fields)) return false;
  for (std::string& field : fields) {
    // Both searches fail together on a field of blanks, so the test of first covers last as well.
    const size_t first = field.find_first_not_of(" \t"), last = field.find_last_not_of(" \t");
    field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
  }
  return true;
}

std::optional<ContactTrace> readTable(std::istream& in, const ContactReading& how, TraceBuilder& builder, InputProblem& problem) {
  CsvReader reader(in);
  std::vector<std::string> header;
  if (!nextRecord(reader, header)) {
    problem = {1, "the table has no header"};
    return std::nullopt;
  }
  const auto a = columnOf(header, "a"), b = columnOf(header, "b"), start = columnOf(header, "start"), end = columnOf(header, "end"),
             time = columnOf(header, "time");
  // When a header has both sets of columns, start and end win and time is not read.
  const bool intervals = a && b && start && end;
  if (!intervals && !(time && a && b)) {
    problem = {1, "the header names neither a,b,start,end nor time,a,b"};
    return std::nullopt;
  }
  TimeOrder order;
  for (std::vector<std::string> f; nextRecord(reader, f);) {
    const int number = reader.line();
    if (f.size() == 1 && f.front().empty()) continue;  // a line of blanks
    // One more than the highest column used: for time,a,b it is 3. Longer rows pass, and so do
    // rows that lack only unused columns at the end.
    const size_t needed = 1 + std::max({*a, *b, intervals ? std::max(*start, *end) : *time});
    const auto fail = [&](std::string what) {
      problem = {number, std::move(what)};
      return std::nullopt;
    };
    if (f.size() < needed) return fail("the row has " + std::to_string(f.size()) + " fields of the header's " + std::to_string(header.size()));
    if (intervals) {
      const std::optional<double> from = secondsOf(f[*start], how), to = secondsOf(f[*end], how);
      if (!from || !to) return fail(quoted(!from ? f[*start] : f[*end]) + " is not a time");
      if (*to < *from) return fail("the end " + quoted(f[*end]) + " is before the start " + quoted(f[*start]));
      builder.add({f[*a], f[*b], *from, *to, false});
      continue;
    }
    const std::optional<double> t = secondsOf(f[*time], how);
    if (!t) return fail(quoted(f[*time]) + " is not a time");
    if (auto back = order.check(*t, f[*time])) return fail(*back);
    builder.add({f[*a], f[*b], *t - how.step, *t, true});
  }
  return finished(builder, problem);
}

}  // namespace

// Each call has its own builder, so no ids or counts carry over between traces.
std::optional<ContactTrace> readContactTrace(std::istream& in, ContactForm form, const ContactReading& how, InputProblem& problem) {
  TraceBuilder builder(form, how);
  switch (form) {
    case ContactForm::Tij: return readTij(in, how, builder, problem);
    case ContactForm::Intervals: return readIntervals(in, how, builder, problem);
    case ContactForm::OneEvents: return readEvents(in, how, builder, problem);
    case ContactForm::Table: return readTable(in, how, builder, problem);
  }
  return std::nullopt;
}

// The first line that is not blank decides. Lines are taken from in, which is left past them.
std::optional<ContactForm> claimedContactForm(std::istream& in) {
  std::string line;
  for (int k = 0; k < 5 && readLine(in, line);) {
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) continue;
    ++k;
    if (words.size() >= 5 && words[1] == "CONN") return ContactForm::OneEvents;
    if (line.find(',') == std::string::npos) return std::nullopt;
    // Read again as CSV so that quoted or padded names are recognised just as readTable does.
    std::istringstream first(line);
    CsvReader reader(first);
    std::vector<std::string> header;
    if (!nextRecord(reader, header)) return std::nullopt;
    const bool named = columnOf(header, "a") && columnOf(header, "b") &&
                       ((columnOf(header, "start") && columnOf(header, "end")) || columnOf(header, "time"));
    return named ? std::optional<ContactForm>(ContactForm::Table) : std::nullopt;
  }
  return std::nullopt;
}
