/*
 * Turns the links of each sample into the link tables and the summary of a run. Each sample goes
 * through record, which feeds the duration tracker and, when edges are asked for, writes one row
 * per link straight away. The other rows wait for finish, since a period's end is known only
 * later; it closes the periods, then writes the contact files, the link rows and the gaps. The
 * means and medians are gathered in the same passes.
 */
#include "dynamic/link_tables.h"

#include <algorithm>

#include "core/csv.h"
#include "core/number_text.h"

namespace {

// The middle of the sorted values (the mean of the two middle ones for an even count).
double median(std::vector<double> values) {
  // The values come by copy, so sorting leaves the caller's order alone. For 1, 2, 4, 9 half is 2
  // and the result (2 + 4) / 2 = 3.
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Without values this is 0 / 0, hence NaN, as median gives.
double mean(const std::vector<double>& values) {
  double total = 0;
  for (double value : values) total += value;
  return total / static_cast<double>(values.size());
}

// The framework's link duration: per pair that ever linked, its linked time over its link
// formations (a link up at the first sample is one, censored periods count), averaged over pairs.
double frameworkLinkDuration(const LinkPeriods& periods) {
  // Relies on the periods being ordered by pair, so that a pair's periods form one run. With 10 s
  // and 20 s for one pair and 40 s for another, the result is (15 + 40) / 2 = 27.5, not the 23.3
  // of a mean over periods.
  Mean pairs;
  for (size_t k = 0; k < periods.size();) {
    double linked = 0;
    size_t formations = 0, next = k;
    for (; next < periods.size() && periods[next].i == periods[k].i && periods[next].j == periods[k].j; ++next) {
      linked += periods[next].duration;
      ++formations;
    }
    pairs.add(linked / static_cast<double>(formations));
    k = next;
  }
  return pairs.value();
}

}  // namespace

// Both settings and files are kept by reference and must outlive this object.
LinkTables::LinkTables(const AnalysisSettings& settings, StatisticsFiles& files)
    : settings_(settings), files_(files), durations_(settings.interval) {
  if (!settings_.range.first()) return;
  if (wants(ContactFormat::Edges)) files_[contactsFile(ContactFormat::Edges)] << kEdgesColumns << "\n";
  files_[StatisticsFile::LinksCsv] << "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n";
  files_[StatisticsFile::IntercontactsCsv] << "range,i,j,id_i,id_j,from_second,to_second,gap\n";
}

bool LinkTables::wants(ContactFormat format) const {
  return std::find(settings_.contacts.begin(), settings_.contacts.end(), format) != settings_.contacts.end();
}

void LinkTables::record(int second, const std::vector<Link>& links, const PresentNodes& present) {
  // Comes before the early return: the periods are needed whether or not edges are written.
  durations_.record(second, links, present);
  if (!wants(ContactFormat::Edges)) return;
  std::ostream& out = files_[contactsFile(ContactFormat::Edges)];
  const std::string t = settings_.clock.label(second);
  for (const Link& link : links) {
    out << settings_.range.text << ',' << t << ',' << link.from << ',' << link.to << ',' << csvField(nodeIdOf(settings_, link.from)) << ','
        << csvField(nodeIdOf(settings_, link.to)) << ',' << csvNumber(link.length) << '\n';
  }
}

// The contact files of the run's link periods, and the nodes' ids beside them.
void LinkTables::writeContacts(const LinkPeriods& periods) {
  // Without a contact format asked for, the id file is not written either.
  if (settings_.contacts.empty()) return;
  const std::vector<ContactPeriod> contacts = contactPeriods(periods, settings_.clock);
  for (const ContactFormatRow& row : contactFormatTable()) {
    if (row.write && wants(row.format)) row.write(files_[contactsFile(row.format)], contacts, settings_.contactSettings);
  }
  // Filled in node order, so an id's index is its node number.
  std::vector<std::string> ids;
  for (int node = 0; node < settings_.nodeCount; ++node) ids.push_back(nodeIdOf(settings_, node));
  writeContactIds(files_[StatisticsFile::ContactIds], ids);
}

// Call it once, after the last sample, as it closes the links still up.
LinkSummary LinkTables::finish() {
  const LinkPeriods periods = durations_.finish();
  writeContacts(periods);
  const SampleClock& clock = settings_.clock;
  const std::string& range = settings_.range.text;
  LinkSummary summary;
  std::ostream& links = files_[StatisticsFile::LinksCsv];
  std::vector<double> durations;  // room for all at once: no second copy while it grows
  durations.reserve(periods.size());
  for (const LinkPeriod& period : periods) {
    links << range << ',' << period.i << ',' << period.j << ',' << csvField(nodeIdOf(settings_, period.i)) << ',' << csvField(nodeIdOf(settings_, period.j)) << ','
          << clock.label(period.upSecond) << ',' << (period.downSecond ? clock.label(*period.downSecond) : "") << ','
          << csvNumber(period.duration) << ',' << (period.censored ? 1 : 0) << '\n';
    // A censored period's true length is unknown, so it stays out of the mean and median, though
    // it has its row and counts in the framework's duration.
    if (!period.censored) durations.push_back(period.duration);
    summary.censored += period.censored ? 1 : 0;
    // A link up at the first sample that later breaks is censored and still counts as a break.
    summary.breaks += period.downSecond && !period.nodeLeft ? 1 : 0;
  }
  std::ostream& intercontacts = files_[StatisticsFile::IntercontactsCsv];
  std::vector<double> gaps;
  gaps.reserve(intercontactCount(periods));
  forEachIntercontact(periods, [&](const Intercontact& gap) {
    gaps.push_back(clock.seconds(gap.toSecond) - clock.seconds(gap.fromSecond));
    intercontacts << range << ',' << gap.i << ',' << gap.j << ',' << csvField(nodeIdOf(settings_, gap.i)) << ',' << csvField(nodeIdOf(settings_, gap.j)) << ','
                  << clock.label(gap.fromSecond) << ',' << clock.label(gap.toSecond) << ',' << csvNumber(gaps.back()) << '\n';
  });
  summary.periods = periods.size();
  summary.meanDuration = mean(durations);
  summary.medianDuration = median(durations);
  summary.meanIntercontact = mean(gaps);
  summary.medianIntercontact = median(gaps);
  summary.frameworkDuration = frameworkLinkDuration(periods);
  return summary;
}
