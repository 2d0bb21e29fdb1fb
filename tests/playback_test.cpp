// The playback page's data and the mistakes refused; the page itself is opened in a browser by
// scripts/test-playback.
#include <gtest/gtest.h>

#include "memory_workspace.h"

using namespace testing_support;

namespace {

// a and b 80 m apart, c far away; b leaves after 2 s. Its id holds what must never end the page's script.
const char* kThree = "time,id,x,y\n0,a,0,0\n4,a,0,0\n0,</script>b,80,0\n2,</script>b,80,0\n0,c,500,500\n4,c,500,500\n";

}  // namespace

TEST(Playback, ThePageHoldsEverySampleOfTheWindow) {
  MemoryWorkspace space;
  space.write("three.csv", kThree);
  ASSERT_EQ(space.runFlags({"analyse", "three.csv", "--range", "100,200"}).exitStatus, 0);
  const ToolRun run = space.runFlags({"playback", "three output", "--range", "200", "--from", "1", "--to", "3"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(run.console, "wrote three output/playback.html: 3 nodes, 3 samples\n");
  const std::string page = space.read("three output/playback.html");
  // Both ends of the window count: 1 to 3 s gives three samples. A frame lists x and y per node in
  // the order of ids. b, last reported at 2 s, becomes a pair of nulls at 3 s instead of dropping
  // out, so the other nodes keep their places.
  for (const char* part : {"\"range\":200,\"ranges\":[100,200]", "\"times\":[1,2,3]",
                           "\"frames\":[[0,0,80,0,500,500],[0,0,80,0,500,500],[0,0,null,null,500,500]]",
                           "\"ids\":[\"a\",\"\\u003c/script\\u003eb\",\"c\"]", "default-src 'none'"}) {
    EXPECT_NE(page.find(part), std::string::npos) << part;
  }
  // The trailing b ties the search to the id, so a closing tag of the page itself does not count.
  EXPECT_EQ(page.find("</script>b"), std::string::npos);
}

TEST(Playback, MistakesAreNamedAndNothingIsWritten) {
  // The trace ends at 4 s and is analysed at 100 m only, so a start at 10 s and a range of 150 m
  // have nothing to show. The last two cases differ in that three.csv exists but is a trace, not a
  // run's output.
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } cases[] = {
      {{"playback", "three output", "--range", "150"}, "--range: the run was not analysed at 150 m (its ranges: 100)"},
      {{"playback", "three output", "--from", "10"}, "--from/--to: no sample from 10 to the end"},
      {{"playback", "three output", "--from", "3", "--to", "1"}, "--from is after --to"},
      {{"playback", "three output", "--output", "missing/page.html"}, "--output: unable to write missing/page.html"},
      {{"playback", "nowhere"}, "nowhere: no such run or trace"},
      {{"playback", "three.csv"}, "holds no analysed run"},
  };
  for (const auto& c : cases) {
    // Each case has its own workspace, so a page that one case wrote by mistake can't fail the
    // next.
    MemoryWorkspace space;
    space.write("three.csv", kThree);
    ASSERT_EQ(space.runFlags({"analyse", "three.csv", "--range", "100"}).exitStatus, 0);
    const ToolRun run = space.runFlags(c.arguments);
    EXPECT_EQ(run.exitStatus, 1) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_FALSE(space.exists("three output/playback.html")) << c.said;
    EXPECT_FALSE(space.exists("missing/page.html"));
  }
}
