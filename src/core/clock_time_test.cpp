#include "core/clock_time.h"

#include <gtest/gtest.h>

TEST(ClockTime, IsoDateTimesWithAndWithoutOffsetsAreOneInstant) {
  // 2008-10-23 02:53:04 UTC is 1224730384 s after 1970.
  for (const char* text : {"2008-10-23 02:53:04", "2008-10-23T02:53:04Z", "2008-10-23T04:53:04+02:00", "2008-10-22T21:53:04-0500",
                           "2008-10-23T03:53:04+01"}) {
    EXPECT_EQ(isoSeconds(text), 1224730384.0) << text;
  }
  EXPECT_EQ(isoSeconds("2008-10-23T02:53:04.250Z"), 1224730384.25);
  EXPECT_EQ(isoSeconds("1970-01-01 00:00:00"), 0.0);
  EXPECT_EQ(isoSeconds("2000-02-29 00:00:00"), 951782400.0);  // a leap day of a century year
  for (const char* bad : {"2008-13-01 00:00:00", "2009-02-29 00:00:00", "2008-10-23 24:00:00", "2008-10-23", "12.5", "2008-10-23T02:53:04+19:00",
                          "2008-10-23 02:53:04 UTC"}) {
    EXPECT_FALSE(isoSeconds(bad)) << bad;
  }
  EXPECT_EQ(utcText(1224730384.9), "2008-10-23 02:53:04 UTC");
  EXPECT_EQ(utcText(1.04444e39), "1.04444e+39 s");  // no date: no calendar is asked to hold it
}
