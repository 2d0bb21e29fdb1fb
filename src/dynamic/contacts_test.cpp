// Contact plans line by line from link periods worked by hand.
#include "dynamic/contacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

std::string body(const std::string& plan) { return plan.substr(plan.find('\n') + 1); }

std::string ionPlan(const std::vector<ContactPeriod>& periods, const ContactSettings& settings = {}) {
  std::ostringstream out;
  writeIonPlan(out, periods, settings);
  return out.str();
}

}  // namespace

// A link that comes and goes within a second (a shadowed walk sampled every 0.2 s) is one contact
// per pair once rounded to whole seconds: [0, 1.2] and [1.4, 2] are [0, 2]; [2, 3] touches it and
// joins too; another pair's contact between them stays its own, and so does [5, 6].
TEST(ContactPlans, APairsContactsThatOverlapOnceRoundedAreOne) {
  const std::vector<ContactPeriod> periods{
      {0, 1, 0, 1.2, 1.2}, {0, 1, 1.4, 2.0, 0.6}, {0, 1, 2.0, 3.0, 1.0}, {1, 2, 1.6, 1.8, 0.2}, {0, 1, 5.0, 6.0, 1.0}};
  EXPECT_EQ(body(ionPlan(periods)),
            "a contact +0 +3 1 2 125000\na contact +0 +3 2 1 125000\na contact +1 +2 2 3 125000\na contact +1 +2 3 2 125000\n"
            "a contact +5 +6 1 2 125000\na contact +5 +6 2 1 125000\n"
            "a range +0 +3 1 2 1\na range +1 +2 2 3 1\na range +5 +6 1 2 1\n");
  std::ostringstream hdtn;
  writeHdtnPlan(hdtn, periods, {});
  const std::string json = hdtn.str();
  EXPECT_EQ(std::count(json.begin(), json.end(), '{'), 1 + 6);
}

// ionadmin reads the rate with strtol and the light time with atoi: 1e+06 would be 1 B/s and 0.5 s
// would be 0 s. Both are written as whole numbers, and the comment line says what was rounded.
TEST(ContactPlans, IonNumbersAreWholeAndTheRoundingIsSaid) {
  const std::vector<ContactPeriod> periods{{0, 1, 0, 2.0, 2.0}};
  const std::string plan = ionPlan(periods, {1000000, 0.5});
  EXPECT_EQ(body(plan), "a contact +0 +2 1 2 1000000\na contact +0 +2 2 1 1000000\na range +0 +2 1 2 1\n");
  EXPECT_NE(plan.find("rate 1000000 B/s, one-way light time 1 s (whole numbers, as ionadmin reads them: --owlt 0.5 rounded up)\n"),
            std::string::npos)
      << plan;
  const std::string tiny = ionPlan(periods, {0.3, 2});
  EXPECT_NE(tiny.find("rate 1 B/s, one-way light time 2 s (whole numbers, as ionadmin reads them: --rate 0.3 rounded)\n"), std::string::npos)
      << tiny;
  EXPECT_EQ(ionPlan(periods).find("as ionadmin reads them"), std::string::npos);  // the defaults are whole: nothing said
}
