// Link periods as contact events and plans.
#include "dynamic/contacts.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/csv.h"
#include "core/file_names.h"
#include "core/number_text.h"

const std::vector<ContactFormatRow>& contactFormatTable() {
  static const std::vector<ContactFormatRow> table{
      {ContactFormat::One, "one", filenames::kContactsOne, writeOneEvents, "The ONE's external events", false},
      {ContactFormat::Ion, "ion", filenames::kContactsIon, writeIonPlan, "an ION contact plan", true},
      {ContactFormat::Hdtn, "hdtn", filenames::kContactsHdtn, writeHdtnPlan, "an HDTN contact plan, JSON", true},
      {ContactFormat::Edges, "edges", filenames::kContactsEdges, nullptr, "each sample's links", false},
  };
  return table;
}

const ContactFormatRow& contactFormatRow(ContactFormat format) {
  for (const ContactFormatRow& row : contactFormatTable()) {
    if (row.format == format) return row;
  }
  return contactFormatTable().back();
}

const std::vector<std::string>& contactFormatWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> all;
    for (const ContactFormatRow& row : contactFormatTable()) all.push_back(row.word);
    return all;
  }();
  return words;
}

std::string contactFormatList(bool withWhat, bool withRateOnly) {
  std::vector<std::string> items;
  for (const ContactFormatRow& row : contactFormatTable()) {
    if (!withRateOnly || row.hasRate) items.push_back(std::string(row.word) + (withWhat ? std::string(" (") + row.what + ")" : ""));
  }
  std::string list;
  for (size_t k = 0; k < items.size(); ++k) list += (k == 0 ? "" : k + 1 == items.size() ? " or " : ", ") + items[k];
  return list;
}

std::optional<ContactFormat> contactFormatOf(const std::string& word) {
  for (const ContactFormatRow& row : contactFormatTable()) {
    if (word == row.word) return row.format;
  }
  return std::nullopt;
}

std::vector<ContactPeriod> contactPeriods(const LinkPeriods& periods, const SampleClock& clock) {
  // A sample's time as the tables write it (12 significant digits), so that a plan written now and
  // one written later from links.csv agree to the second.
  const auto seconds = [&](int record) { return std::stod(timeText(clock.seconds(record))); };
  std::vector<ContactPeriod> contacts;
  contacts.reserve(periods.size());
  for (const LinkPeriod& period : periods) {
    contacts.push_back({period.i, period.j, seconds(period.upSecond),
                        period.downSecond ? std::optional<double>(seconds(*period.downSecond)) : std::nullopt,
                        period.duration});
  }
  return contacts;
}

void writeOneEvents(std::ostream& out, const std::vector<ContactPeriod>& periods, const ContactSettings&) {
  struct Event {
    double second;
    int i, j;
    bool up;
  };
  std::vector<Event> events;
  for (const ContactPeriod& period : periods) {
    events.push_back({period.up, period.i, period.j, true});
    if (period.down) events.push_back({*period.down, period.i, period.j, false});
  }
  // In time order; at one time the links that go down first, then pair by pair.
  std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return std::make_tuple(a.second, a.up, a.i, a.j) < std::make_tuple(b.second, b.up, b.i, b.j);
  });
  out << "# The ONE external events: links as the analysis sampled them; a link still up at the last sample has no down line\n";
  for (const Event& event : events) {
    out << timeText(event.second) << " CONN " << event.i << ' ' << event.j << (event.up ? " up" : " down") << '\n';
  }
}

namespace {

// A plan's contacts: start and end in whole seconds (starts rounded down, ends up; a link still up
// at the last sample ends at its up time plus its duration; never ending where it starts) and the
// pair by index + 1, smaller first; a pair's contacts that overlap or touch once rounded are one
// (a link that comes and goes within a second is one contact, not several); in that order.
std::vector<std::tuple<long long, long long, int, int>> plannedContacts(const std::vector<ContactPeriod>& periods) {
  std::vector<std::tuple<int, int, long long, long long>> byPair;
  for (const ContactPeriod& period : periods) {
    const double up = period.up;
    const double down = period.down ? *period.down : up + period.duration;
    const auto start = static_cast<long long>(std::floor(up));
    const auto end = std::max(static_cast<long long>(std::ceil(down)), start + 1);
    byPair.emplace_back(period.i + 1, period.j + 1, start, end);
  }
  std::sort(byPair.begin(), byPair.end());
  std::vector<std::tuple<long long, long long, int, int>> contacts;
  for (size_t k = 0; k < byPair.size();) {
    const auto [a, b, start, firstEnd] = byPair[k];
    long long end = firstEnd;
    for (++k; k < byPair.size() && std::get<0>(byPair[k]) == a && std::get<1>(byPair[k]) == b && std::get<2>(byPair[k]) <= end; ++k) {
      end = std::max(end, std::get<3>(byPair[k]));
    }
    contacts.emplace_back(start, end, a, b);
  }
  std::sort(contacts.begin(), contacts.end());
  return contacts;
}

// ION's ionadmin reads a contact's rate and a range's light time as whole numbers (strtol, atoi):
// the rate rounded (1 B/s at least), the light time rounded up, as HDTN's.
long long ionRate(double rate) { return std::max(1LL, std::llround(rate)); }
long long wholeLightTime(double owlt) { return static_cast<long long>(std::ceil(owlt)); }

}  // namespace

void writeIonPlan(std::ostream& out, const std::vector<ContactPeriod>& periods, const ContactSettings& settings) {
  const long long rate = ionRate(settings.rate), owlt = wholeLightTime(settings.owlt);
  std::string rounded;
  if (static_cast<double>(rate) != settings.rate) rounded += "--rate " + formatRoundTrip(settings.rate) + " rounded";
  if (static_cast<double>(owlt) != settings.owlt) rounded += (rounded.empty() ? "" : ", ") + ("--owlt " + formatRoundTrip(settings.owlt) + " rounded up");
  out << "# ION contact plan: nodes are the analysis' indices + 1 (contacts_ids.csv); whole seconds, starts rounded down and "
         "ends up; a link still up at the last sample ends at its up time plus its duration; rate "
      << rate << " B/s, one-way light time " << owlt << " s"
      << (rounded.empty() ? "" : " (whole numbers, as ionadmin reads them: " + rounded + ")") << "\n";
  const auto contacts = plannedContacts(periods);
  for (const auto& [start, end, a, b] : contacts) {
    out << "a contact +" << start << " +" << end << ' ' << a << ' ' << b << ' ' << rate << '\n';
    out << "a contact +" << start << " +" << end << ' ' << b << ' ' << a << ' ' << rate << '\n';
  }
  for (const auto& [start, end, a, b] : contacts) out << "a range +" << start << " +" << end << ' ' << a << ' ' << b << ' ' << owlt << '\n';
}

void writeHdtnPlan(std::ostream& out, const std::vector<ContactPeriod>& periods, const ContactSettings& settings) {
  // HDTN reads every field as a whole number: the rate in bits per second, the light time in seconds.
  const long long bits = std::llround(settings.rate * 8);
  const long long owlt = wholeLightTime(settings.owlt);
  long long number = 0;
  const auto contact = [&](long long start, long long end, int from, int to) {
    out << (number == 0 ? "\n" : ",\n");
    out << "    {\"contact\": " << number << ", \"source\": " << from << ", \"dest\": " << to << ", \"startTime\": " << start
        << ", \"endTime\": " << end << ", \"rateBitsPerSec\": " << bits << ", \"owlt\": " << owlt << '}';
    ++number;
  };
  out << "{\n  \"contacts\": [";
  for (const auto& [start, end, a, b] : plannedContacts(periods)) {
    contact(start, end, a, b);
    contact(start, end, b, a);
  }
  out << (number == 0 ? "]\n}\n" : "\n  ]\n}\n");
}

void writeContactIds(std::ostream& out, const std::vector<std::string>& ids) {
  out << "node,id\n";
  for (size_t node = 0; node < ids.size(); ++node) out << node << ',' << csvField(ids[node]) << '\n';
}
