/*
 * Converts between calendar text and seconds since 1970 through a count of days. Reading goes
 * through the text from left to right with one shared position that each helper moves on, checks
 * the ranges of the fields once the whole text has matched, and then turns the date into days and
 * takes off the offset. Writing splits the seconds into days and a rest and runs the day count
 * backwards. Both directions let the year begin in March, and their constants must stay matched.
 */
#include "core/clock_time.h"

#include <cmath>
#include <cstdio>

#include "core/number_text.h"

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), Howard Hinnant's algorithm.
long long daysFromCivil(long long year, unsigned month, unsigned day) {
  // January and February count to the year before, which puts the leap day at the very end of a
  // shifted year.
  year -= month <= 2;
  // Division truncates towards zero, so negative years are moved down first: year -1 gives (-1 -
  // 399) / 400 = -1, not 0.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
  // March becomes month 0 and February month 11. (153 * m + 2) / 5 is the number of days before
  // month m: for April, m = 1, it is 155 / 5 = 31.
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 146097 is the number of days in 400 years, and 719468 the days from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// The inverse of daysFromCivil. Day 0 becomes 719468, which is era 4 and day 135080 in it, then
// year 369 of the era and day 306 of that year; mp is 10, so the result is 1 January, and the year
// 1600 + 369 + 1 = 1970.
void civilFromDays(long long days, long long& year, unsigned& month, unsigned& day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
}

// Reads count digits at text[at...] into value.
bool digits(std::string_view text, size_t& at, size_t count, int& value) {
  // The position moves only when all digits were there, but value may already hold a part of them
  // after a failure.
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t k = 0; k < count; ++k) {
    const char c = text[at + k];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool expect(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// The month must be 1 to 12, as it indexes the table. Century years are leap years only when
// divisible by 400: 2000 is one, 1900 is not.
unsigned daysInMonth(long long year, unsigned month) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::optional<double> isoSeconds(std::string_view text) {
  size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!digits(text, at, 4, year) || !expect(text, at, '-') || !digits(text, at, 2, month) || !expect(text, at, '-') ||
      !digits(text, at, 2, day)) {
    return std::nullopt;
  }
  if (at >= text.size() || (text[at] != 'T' && text[at] != ' ')) return std::nullopt;
  ++at;
  if (!digits(text, at, 2, hour) || !expect(text, at, ':') || !digits(text, at, 2, minute) || !expect(text, at, ':') ||
      !digits(text, at, 2, second)) {
    return std::nullopt;
  }
  double fraction = 0;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    double scale = 0.1;
    size_t read = 0;
    // Each digit weighs a tenth of the one before: ".250" adds 0.2, 0.05 and 0. A point or comma
    // without a digit after it is rejected below.
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++read, scale /= 10) fraction += (text[at] - '0') * scale;
    if (read == 0) return std::nullopt;
  }
  int offsetMinutes = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    // The sign is kept apart so that it applies to hours and minutes together: "-0530" is -330
    // minutes.
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int hours = 0, minutes = 0;
    if (!digits(text, at, 2, hours)) return std::nullopt;
    if (at < text.size() && text[at] == ':') ++at;
    if (at < text.size() && !digits(text, at, 2, minutes)) return std::nullopt;
    if (hours > 18 || minutes > 59) return std::nullopt;
    offsetMinutes = sign * (hours * 60 + minutes);
  }
  // Text left over makes the whole time invalid, as the " UTC" in "2008-10-23 02:53:04 UTC" does.
  if (at != text.size()) return std::nullopt;
  // The month is tested before daysInMonth uses it as an index, so the order of these conditions
  // matters. Second 60 is let through for leap seconds and equals second 0 of the next minute.
  if (month < 1 || month > 12 || day < 1 || static_cast<unsigned>(day) > daysInMonth(year, static_cast<unsigned>(month)) || hour > 23 ||
      minute > 59 || second > 60) {
    return std::nullopt;
  }
  const long long days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Local time minus its offset is UTC: 04:53:04 at +02:00 becomes 02:53:04.
  const long long whole = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60LL;
  return static_cast<double>(whole) + fraction;
}

// The limit is written as a negated "less than" so that NaN, which fails every comparison, also
// takes the plain number form.
std::string utcText(double seconds) {
  // Beyond a hundred thousand years either way no calendar date is meant: the seconds as they are.
  if (!(std::abs(seconds) < 3e12)) return formatNumber(seconds) + " s";
  const long long whole = static_cast<long long>(std::floor(seconds));
  long long days = whole / 86400, rest = whole % 86400;
  // Before 1970 the remainder is negative: -1 s gives day 0 and rest -1, which becomes day -1 and
  // rest 86399, that is 1969-12-31 23:59:59.
  if (rest < 0) rest += 86400, --days;
  long long year = 0;
  unsigned month = 0, day = 0;
  civilFromDays(days, year, month, day);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld UTC", year, month, day, rest / 3600, rest / 60 % 60, rest % 60);
  return text;
}
