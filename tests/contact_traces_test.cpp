// Recorded contact traces analysed by hand-worked fixtures: each form's link periods and gaps,
// a journey, a contact plan, an id kept out, a repeated line, a sighting of no length, both
// directions of a pair merged; and the refusals of bad lines.
#include <gtest/gtest.h>

#include "memory_workspace.h"

using namespace testing_support;

namespace {

struct Analysed {
  ToolRun run;
  MemoryWorkspace space;
  std::string table(const std::string& folder, const std::string& name) const { return space.read(folder + "/" + name); }
};

// Writes file with text and analyses it with flags.
void analyse(Analysed& out, const std::string& file, const std::string& text, std::vector<std::string> flags) {
  out.space.write(file, text);
  flags.insert(flags.begin(), {"analyse", file});
  out.run = out.space.runFlags(flags, nullptr, 1);
}

// a and b meet from 100 to 160 (four 20-s steps, one line reversed) and again at 200, a and c at
// 160; a line naming a twice and a repeated line are skipped.
const char* const kTij = "100 a b\n120 a b\n140 a b\n160 b a\n160 a a\n160 a c\n200 a b\n200 a b\n";

}  // namespace

TEST(ContactTraces, ATijTraceGivesItsContactEventsGapsJourneysAndPlans) {
  Analysed a;
  analyse(a, "day.dat", kTij, {"--kind", "tij", "--journeys", "--journey-every", "20", "--journey-hops", "1", "--contacts", "one"});
  ASSERT_EQ(a.run.exitStatus, 0) << a.run.errors;
  const std::string folder = "day output";
  // Samples at 100, 120, ... 200: a-b up from the first sample (censored) to 180, again at 200
  // (still up at the end); a-c one step.
  EXPECT_EQ(a.table(folder, "links.csv"),
            "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n"
            ",0,1,a,b,100,180,80,1\n,0,1,a,b,200,,20,1\n,0,2,a,c,160,180,20,0\n");
  EXPECT_EQ(a.table(folder, "intercontacts.csv"), "range,i,j,id_i,id_j,from_second,to_second,gap\n,0,1,a,b,180,200,20\n");
  EXPECT_EQ(a.table(folder, "node_ids.txt"), "a\nb\nc\n");
  // From 100 every pair is reached: a and b at once, c (and so a's and b's messages) at 160, c's
  // at a at 160 and at b at 200: delays 0, 60, 0, 60, 60, 100.
  const std::string journeys = a.table(folder, "journeys.csv");
  EXPECT_NE(journeys.find("\n,100,3,6,1,46.666666666666664,"), std::string::npos) << journeys;
  const std::string events = a.table(folder, "contacts_one.txt");
  EXPECT_EQ(events.substr(events.find('\n') + 1), "100 CONN 0 1 up\n160 CONN 0 2 up\n180 CONN 0 1 down\n180 CONN 0 2 down\n200 CONN 0 1 up\n");
  // No places: no metres, coverage or text statistics files.
  EXPECT_FALSE(a.space.exists(folder + "/coverage.txt"));
  EXPECT_FALSE(a.space.exists(folder + "/coverage.csv"));
  const std::string samples = a.table(folder, "samples.csv");
  EXPECT_NE(samples.find("\n,100,3,1,0.6666666666666666,1,2,0.3333333333333333,,1,,1,,,,,0,"), std::string::npos) << samples;
  EXPECT_NE(a.run.console.find("day.dat: tij, 6 contacts of 2 pairs among 3 ids; 1 repeated line skipped; 1 line naming one id twice skipped"),
            std::string::npos)
      << a.run.console;
}

TEST(ContactTraces, KeptIdsLeaveTheOthersAndTheirContactsOut) {
  Analysed a;
  analyse(a, "day.dat", kTij, {"--kind", "tij", "--keep-ids", "a,b"});
  ASSERT_EQ(a.run.exitStatus, 0) << a.run.errors;
  EXPECT_EQ(a.table("day output", "node_ids.txt"), "a\nb\n");
  EXPECT_EQ(a.table("day output", "links.csv"), "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n,0,1,a,b,100,180,80,1\n,0,1,a,b,200,,20,1\n");
  EXPECT_NE(a.run.console.find("1 line of ids --keep-ids leaves out"), std::string::npos) << a.run.console;
}

TEST(ContactTraces, EachFormGivesItsLinkPeriods) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    std::vector<std::string> flags;
    const char* links;  // links.csv after its header
  };
  const std::vector<Case> cases = {
      // Both directions of 1-2 overlap: one link from 10 to 40; 1-3 one sighting at 50, one second.
      {"intervals", "imote.dat", "1\t2\t10\t30\n2\t1\t20\t40\n1\t3\t50\t50\n", {"--kind", "intervals"},
       ",0,1,1,2,10,41,31,1\n,0,2,1,3,50,,1,1\n"},
      // Nested ups of 1-2 are one contact from 0 to 9; 2-3 comes up and goes down at 12.
      {"one-events", "events.txt", "0 CONN 1 2 up\n5 CONN 1 2 up\n7 CONN 1 2 down\n9 CONN 1 2 down\n12 CONN 2 3 up\n12 CONN 2 3 down\n", {},
       ",0,1,1,2,0,10,10,1\n,1,2,2,3,12,,1,1\n"},
      // pandas' unnamed index column is left alone.
      {"contact-csv", "pairs.csv", ",a,b,start,end\n0,x,y,0,4\n1,y,z,6,6\n", {}, ",0,1,x,y,0,5,5,1\n,1,2,y,z,6,,1,1\n"},
      {"milliseconds", "ms.dat", "1 2 10000 30000\n", {"--kind", "intervals", "--time-unit", "ms", "--interval", "10"}, ",0,1,1,2,10,,30,1\n"},
  };
  for (const Case& test : cases) {
    Analysed a;
    analyse(a, test.file, test.text, test.flags);
    ASSERT_EQ(a.run.exitStatus, 0) << test.what << ": " << a.run.errors;
    const std::string stem = std::string(test.file).substr(0, std::string(test.file).find('.'));
    EXPECT_EQ(a.table(stem + " output", "links.csv"), std::string("range,i,j,id_i,id_j,up_second,down_second,duration,censored\n") + test.links)
        << test.what;
  }
}

TEST(ContactTraces, BadLinesAndMisplacedFlagsAreRefusedByName) {
  struct Case {
    const char* file;
    const char* text;
    std::vector<std::string> flags;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"t.dat", "100 a b\n80 a b\n", {"--kind", "tij"}, "t.dat: line 2: the time \"80\" goes back (after 100): the lines must be in time order"},
      {"t.dat", "100 a\n", {"--kind", "tij"}, "t.dat: line 1: a tij line holds t i j"},
      {"t.dat", "x a b\n", {"--kind", "tij"}, "t.dat: line 1: \"x\" is not a time"},
      {"t.dat", "1 2 30 10\n", {"--kind", "intervals"}, "t.dat: line 1: the end \"10\" is before the start \"30\""},
      {"e.txt", "0 CONN 1 2 maybe\n", {}, "e.txt: line 1: \"maybe\" is not up or down"},
      {"t.dat", "100 a b\n", {}, "t.dat could be a tij or an intervals contact trace: give --kind tij or --kind intervals"},
      {"m.csv", "time,id,x,y\n0,a,0,0\n", {"--keep-ids", "a"}, "--keep-ids applies to recorded contact traces: give one"},
      {"t.dat", "100 a b\n", {"--kind", "tij", "--range", "50"}, "t.dat is a contact trace: it has no places, so --range does not apply"},
  };
  for (const Case& test : cases) {
    Analysed a;
    analyse(a, test.file, test.text, test.flags);
    EXPECT_EQ(a.run.exitStatus, 1) << test.error;
    EXPECT_NE(a.run.errors.find(test.error), std::string::npos) << a.run.errors;
    const std::string stem = std::string(test.file).substr(0, std::string(test.file).find('.'));
    EXPECT_FALSE(a.space.exists(stem + " output/links.csv")) << test.error;
  }
}

TEST(ContactTraces, WhatNeedsPlacesRefusesThemByName) {
  Analysed a;
  analyse(a, "day.dat", kTij, {"--kind", "tij"});
  ASSERT_EQ(a.run.exitStatus, 0) << a.run.errors;
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"static", "day.dat"}, "day.dat is a recorded contact trace: static needs positions"},
      {{"convert", "day.dat"}, "day.dat is a recorded contact trace: convert needs positions"},
      {{"playback", "day output"}, "day output is a run of recorded contacts: its nodes have no places to play back"},
      {{"contacts", "day output", "--format", "edges"}, "is a run of recorded contacts, without a trace to sample"},
  };
  for (const auto& [arguments, words] : cases) {
    const ToolRun run = a.space.runFlags(arguments, nullptr, 1);
    EXPECT_EQ(run.exitStatus, 1) << arguments.front();
    EXPECT_NE(run.errors.find(words), std::string::npos) << run.errors;
  }
  // The plans of the run's links.csv need no places.
  EXPECT_EQ(a.space.runFlags({"contacts", "day output", "--format", "one", "--output", "plan.txt"}, nullptr, 1).exitStatus, 0);
  const std::string plan = a.space.read("plan.txt");
  EXPECT_EQ(plan.substr(plan.find('\n') + 1), "100 CONN 0 1 up\n160 CONN 0 2 up\n180 CONN 0 1 down\n180 CONN 0 2 down\n200 CONN 0 1 up\n");
}

TEST(ContactTraces, ASnapshotHasNoPlacesAndAStudyDoesNotMixContactsAndMovements) {
  MemoryWorkspace space;
  space.write("sweep/day.dat", kTij);
  ASSERT_EQ(space.runFlags({"analyse", "sweep/day.dat", "--kind", "tij", "--snapshot", "160"}, nullptr, 1).exitStatus, 0);
  // At 160: a-b and a-c, every node named without a place.
  EXPECT_EQ(space.read("sweep/day output/graphViz_160.dot"), "Graph G {\n0;\n1;\n2;\n0--1;\n0--2;\n}");
  space.write("sweep/walk.csv", "time,id,x,y\n0,a,0,0\n10,a,100,0\n0,b,60,0\n10,b,60,0\n");
  ASSERT_EQ(space.runFlags({"convert", "sweep/walk.csv", "--analyse"}, nullptr, 1).exitStatus, 0);
  space.write("manifest.csv", "scenario,replicate\nwalk,1\nday,2\n");
  const ToolRun study = space.runFlags({"study", "sweep", "--manifest", "manifest.csv"}, nullptr, 1);
  EXPECT_EQ(study.exitStatus, 1);
  EXPECT_NE(study.errors.find("the study mixes runs of recorded contacts (day) with runs of movements: study them apart"), std::string::npos)
      << study.errors;
}
