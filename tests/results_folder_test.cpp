// What reads an analysed run's folder back (playback, contacts) trusts nothing in it: every value
// is parsed or escaped, every row checked against the run, and no export writes over the run.
#include <gtest/gtest.h>

#include "memory_workspace.h"

using namespace testing_support;

namespace {

// a at (0, 0); b beside it from 0 to 2 s, away at 3 and 4 s, back from 5 s to the end at 6 s.
const char* kPair = "time,id,x,y\n0,a,0,0\n6,a,0,0\n0,b,50,0\n2,b,50,0\n3,b,500,0\n4,b,500,0\n5,b,50,0\n6,b,50,0\n";

// The file's text with its first "from" replaced by "to".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(ResultsFolder, ARangeThatIsNoNumberNeverEntersThePage) {
  for (const char* range : {"100];location='http://127.0.0.1:9/'+D.ids;//", "1e3x", "-100", "nan"}) {
    MemoryWorkspace space;
    space.write("pair.csv", kPair);
    ASSERT_EQ(space.runFlags({"analyse", "pair.csv", "--range", "100"}).exitStatus, 0);
    space.write("pair output/samples.csv", replaced(space.read("pair output/samples.csv"), "\n100,", std::string("\n") + range + ","));
    const ToolRun run = space.runFlags({"playback", "pair output"});
    EXPECT_EQ(run.exitStatus, 1) << range;
    EXPECT_NE(run.errors.find(std::string("pair output/samples.csv: line 2: the range \"") + range + "\" is not a number of metres"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(space.exists("pair output/playback.html")) << range;
  }
}

TEST(ResultsFolder, ThePageForbidsNavigationFormsAndABase) {
  MemoryWorkspace space;
  space.write("pair.csv", kPair);
  ASSERT_EQ(space.runFlags({"analyse", "pair.csv", "--range", "100,250"}).exitStatus, 0);
  ASSERT_EQ(space.runFlags({"playback", "pair output", "--range", "250"}).exitStatus, 0);
  const std::string page = space.read("pair output/playback.html");
  EXPECT_NE(page.find("\"range\":250,\"ranges\":[100,250]"), std::string::npos);
  EXPECT_NE(page.find("form-action 'none'; base-uri 'none'; navigate-to 'none'"), std::string::npos);
}

TEST(ResultsFolder, AnExportNeverWritesOverTheRun) {
  const struct {
    const char* output;
    const char* said;
  } cases[] = {
      {"pair output/links.csv", "is one of the run's own files"},
      {"pair output/samples.csv", "is one of the run's own files"},
      {"pair output/node_ids.txt", "is one of the run's own files"},
      {"pair output/pair_out.txt", "is one of the run's own files"},
      {"pair output/./run_time.txt", "is one of the run's own files"},
      {"pair output/average_neighbours.txt", "is one of the run's own files"},
      {"pair output/graphViz_6.dot", "is one of the run's own files"},
      {"pair.csv", "is the scenario this run was made from"},
      {"pair output/mine.txt", nullptr},  // a file of one's own in the folder may be written
  };
  for (const auto& c : cases) {
    for (const char* subcommand : {"contacts", "playback"}) {
      MemoryWorkspace space;
      space.write("pair.csv", kPair);
      ASSERT_EQ(space.runFlags({"analyse", "pair.csv", "--range", "100"}).exitStatus, 0);
      std::vector<std::string> arguments{subcommand, "pair output", "--output", c.output};
      if (std::string(subcommand) == "contacts") arguments.insert(arguments.end(), {"--format", "one"});
      const std::string before = space.read(c.output);
      const ToolRun run = space.runFlags(arguments);
      if (!c.said) {
        EXPECT_EQ(run.exitStatus, 0) << run.errors;
        continue;
      }
      EXPECT_EQ(run.exitStatus, 1) << subcommand << " " << c.output;
      EXPECT_NE(run.errors.find(std::string("--output: ") + c.output + " " + c.said), std::string::npos) << run.errors;
      EXPECT_EQ(space.read(c.output), before) << c.output;
    }
  }
}

// links.csv is read back as the run's: a row whose nodes nodes.csv does not hold or whose times
// are no sample of samples.csv is refused by file and line, never written into a plan.
TEST(ResultsFolder, ContactsRefuseLinkPeriodsThatAreNotTheRuns) {
  const struct {
    const char* row;  // replaces links.csv's first row: range,i,j,id_i,id_j,up_second,down_second,duration,censored
    const char* said;
  } cases[] = {
      {"100,1e300,1,a,b,0,3,3,0", "line 2: node 1e300 is no node of the run (nodes.csv holds 2)"},
      {"100,0,2147483647,a,b,0,3,3,0", "line 2: node 2147483647 is no node of the run (nodes.csv holds 2)"},
      {"100,-5,1,a,b,0,3,3,0", "line 2: node -5 is no node of the run (nodes.csv holds 2)"},
      {"100,0,0.5,a,b,0,3,3,0", "line 2: node 0.5 is no node of the run (nodes.csv holds 2)"},
      {"100,1,1,b,b,0,3,3,0", "line 2: node 1 is linked to itself"},
      {"100,0,1,a,b,-1e300,3,3,0", "line 2: -1e300 is no sample second of the run (samples.csv)"},
      {"100,0,1,a,b,0,1e300,3,0", "line 2: 1e300 is no sample second of the run (samples.csv)"},
      {"100,0,1,a,b,0,2.5,3,0", "line 2: 2.5 is no sample second of the run (samples.csv)"},
      {"100,0,1,a,b,0,3,-3,0", "line 2: the duration -3 is no number of seconds"},
  };
  for (const auto& c : cases) {
    for (const char* format : {"one", "ion", "hdtn"}) {
      MemoryWorkspace space;
      space.write("pair.csv", kPair);
      ASSERT_EQ(space.runFlags({"analyse", "pair.csv", "--range", "100"}).exitStatus, 0);
      const std::string links = space.read("pair output/links.csv");
      ASSERT_EQ(links.substr(links.find('\n') + 1, 24), "100,0,1,a,b,0,3,3,1\n100,");
      space.write("pair output/links.csv", replaced(links, "100,0,1,a,b,0,3,3,1", c.row));
      const ToolRun run = space.runFlags({"contacts", "pair output", "--format", format, "--output", "plan.txt"});
      EXPECT_EQ(run.exitStatus, 1) << c.row;
      EXPECT_NE(run.errors.find(std::string("pair output/links.csv: ") + c.said), std::string::npos) << run.errors;
      EXPECT_FALSE(space.exists("plan.txt"));
    }
  }
}

// To standard output the ids go into the run's folder: one that cannot take them fails before an
// event is printed.
TEST(ResultsFolder, ContactsToTheConsoleFromAReadOnlyRunPrintNothing) {
  MemoryWorkspace space;
  space.write("pair.csv", kPair);
  ASSERT_EQ(space.runFlags({"analyse", "pair.csv", "--range", "100"}).exitStatus, 0);
  space.files().makeReadOnly("pair output");
  const ToolRun run = space.runFlags({"contacts", "pair output", "--format", "one"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.console, "");
  EXPECT_NE(run.errors.find("unable to write pair output/contacts_ids.csv (the nodes' ids): give --output FILE"), std::string::npos) << run.errors;
  EXPECT_EQ(space.runFlags({"contacts", "pair output", "--format", "one", "--output", "events.txt"}).exitStatus, 0);
}

// An analysis that fails at its last write leaves the earlier tables with their earlier snapshot:
// the new snapshot is put in place with the tables or not at all, and the console says that the
// conversion before it replaced the trace.
TEST(ResultsFolder, AnAnalysisThatFailsAtItsLastWriteLeavesTheEarlierRunWhole) {
  MemoryWorkspace space;
  space.write("pair.csv", kPair);
  ASSERT_EQ(space.runFlags({"convert", "pair.csv", "--analyse", "--range", "100"}).exitStatus, 0);
  const std::string samples = space.read("pair output/samples.csv");
  ASSERT_TRUE(space.exists("pair output/graphViz_6.dot"));
  space.write("pair.csv", std::string(kPair) + "8,a,0,0\n8,b,50,0\n");  // two seconds longer: the last sample is at 8 s
  space.files().failWritesAfter("pair output/samples.csv.tmp", 10);
  const ToolRun run = space.runFlags({"convert", "pair.csv", "--analyse", "--range", "100"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(space.read("pair output/samples.csv"), samples);
  EXPECT_TRUE(space.exists("pair output/graphViz_6.dot"));
  EXPECT_FALSE(space.exists("pair output/graphViz_8.dot"));
  EXPECT_FALSE(space.exists("pair output/graphViz_8.dot.tmp"));
  EXPECT_NE(run.console.find("pair output/pair_out.txt: replaced by this run's trace; the analysis failed, so the tables beside it are "
                             "still the earlier run's"),
            std::string::npos)
      << run.console;
}

// Ids enter the page's data as JSON text: UTF-8 as it is, a byte that begins no UTF-8 character
// (a file in Latin-1) as the character of its value, so the data block stays valid JSON.
TEST(ResultsFolder, IdsInAnotherEncodingStayJsonText) {
  MemoryWorkspace space;
  space.write("ids.csv", "time,id,x,y\n0,caf\xC3\xA9,0,0\n1,caf\xC3\xA9,0,0\n0,\xB3x,50,0\n1,\xB3x,50,0\n0,\xED\xA0\x80,9,9\n1,\xED\xA0\x80,9,9\n");
  ASSERT_EQ(space.runFlags({"analyse", "ids.csv", "--range", "100"}).exitStatus, 0);
  ASSERT_EQ(space.runFlags({"playback", "ids output"}).exitStatus, 0);
  const std::string page = space.read("ids output/playback.html");
  EXPECT_NE(page.find("\"ids\":[\"caf\xC3\xA9\",\"\\u00b3x\",\"\\u00ed\\u00a0\\u0080\"]"), std::string::npos)
      << page.substr(page.find("\"ids\""), 60);
}
