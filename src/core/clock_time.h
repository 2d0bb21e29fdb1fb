// Clock times as GPS loggers and pandas write them: ISO 8601 date-times read as seconds since
// 1970-01-01 UTC, and a clock time written back for the run log.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// "2008-10-23 02:53:04", "2008-10-23T02:53:04Z", "2008-10-23T04:53:04.250+02:00" (also +0200, +02):
// the seconds since 1970 UTC; a time without an offset is UTC. Empty for anything else, and for
// fields out of their range (month 13, hour 24, minute 60, an offset beyond 18 hours).
std::optional<double> isoSeconds(std::string_view text);

// "2014-12-16 22:00:00 UTC" for seconds since 1970 (whole seconds, rounded down); seconds that
// name no date within a hundred thousand years as a number of seconds.
std::string utcText(double seconds);
