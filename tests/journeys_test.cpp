// Time-respecting paths and contact plans through the flag runs, on hand-worked scenarios.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "memory_workspace.h"

using namespace testing_support;

namespace {

// a stays at (0, 0) and c at (1050, 0); b is 500 m from a at 0 s, beside a (50 m) at 1 and 2 s and
// beside c (50 m) from 3 s. Range 100: a-b up at 1 s, b-c up at 3 s.
const char* kChain =
    "time,id,x,y\n0,a,0,0\n5,a,0,0\n0,c,1050,0\n5,c,1050,0\n"
    "0,b,500,0\n1,b,50,0\n2,b,50,0\n3,b,1000,0\n4,b,1000,0\n5,b,1000,0\n";

// a, b, c, d 80 m apart in a row: a chain of three hops within every sample at 100 m.
const char* kRow = "time,id,x,y\n0,a,0,0\n2,a,0,0\n0,b,80,0\n2,b,80,0\n0,c,160,0\n2,c,160,0\n0,d,240,0\n2,d,240,0\n";

// SUMO FCD: b is beside a at 0 and 1 s, away at 2 and 3 s, beside c at 4 and 5 s.
std::string absentCarrier() {
  std::string text = "<fcd-export>\n";
  for (int t = 0; t <= 5; ++t) {
    text += "<timestep time=\"" + std::to_string(t) + "\">\n<vehicle id=\"a\" x=\"0\" y=\"0\"/>\n<vehicle id=\"c\" x=\"1000\" y=\"0\"/>\n";
    if (t <= 1) text += "<vehicle id=\"b\" x=\"50\" y=\"0\"/>\n";
    if (t >= 4) text += "<vehicle id=\"b\" x=\"950\" y=\"0\"/>\n";
    text += "</timestep>\n";
  }
  return text + "</fcd-export>\n";
}

// The first journeys.csv row of a run of input with flags (after "analyse input --range 100").
std::vector<std::string> firstJourney(const std::string& input, const std::string& text, std::vector<std::string> flags,
                                      std::string* scenario = nullptr) {
  MemoryWorkspace space;
  space.write(input, text);
  std::vector<std::string> arguments{"analyse", input, "--range", "100", "--journeys"};
  arguments.insert(arguments.end(), flags.begin(), flags.end());
  const ToolRun run = space.runFlags(arguments);
  EXPECT_EQ(run.exitStatus, 0) << run.errors << space.read("out.put");
  const std::string stem = input.substr(0, input.find('.'));
  const CsvTable table = parseCsv(space.read(stem + " output/journeys.csv"));
  if (scenario) *scenario = space.read(stem + " output/scenario.csv");
  return table.rows.empty() ? std::vector<std::string>{} : table.rows.front();
}

}  // namespace

TEST(Journeys, ChainsReachOverTimeAsWorkedByHand) {
  const struct {
    const char* what;
    std::string input, text;
    std::vector<std::string> flags;
    std::vector<std::string> row;  // range,start,sources,targets,reached_share,mean,median,p90,max
  } cases[] = {
      // a->b and b->a at 1 s, a->c, b->c and c->b at 3 s; c never reaches a: 5 of 6 pairs.
      {"chain", "chain.csv", kChain, {}, {"100", "0", "3", "6", "0.8333333333333334", "2.2", "3", "3", "3"}},
      {"chain, one hop", "chain.csv", kChain, {"--journey-hops", "1"}, {"100", "0", "3", "6", "0.8333333333333334", "2.2", "3", "3", "3"}},
      // Three hops within a sample: all 12 pairs at once, or 6 at 0, 4 at 1 and 2 at 2 samples.
      {"row", "row.csv", kRow, {}, {"100", "0", "4", "12", "1", "0", "0", "0", "0"}},
      {"row, one hop", "row.csv", kRow, {"--journey-hops", "1"}, {"100", "0", "4", "12", "1", "0.6666666666666666", "0.5", "2", "2"}},
      // b carries a's message while away and hands it to c on its return at 4 s.
      {"absent carrier", "carrier.xml", absentCarrier(), {}, {"100", "0", "3", "6", "0.8333333333333334", "2.4", "4", "4", "4"}},
  };
  for (const auto& c : cases) EXPECT_EQ(firstJourney(c.input, c.text, c.flags), c.row) << c.what;
}

TEST(Journeys, StartsComeEveryWholeNumberOfSamplesAndSumUpInTheScenarioTable) {
  std::string scenario;
  // Starts at 0, 2 and 4 s; the last sample is 5 s.
  MemoryWorkspace space;
  space.write("chain.csv", kChain);
  ASSERT_EQ(space.runFlags({"analyse", "chain.csv", "--range", "100", "--journeys", "--journey-every", "2"}).exitStatus, 0);
  const CsvTable journeys = parseCsv(space.read("chain output/journeys.csv"));
  EXPECT_EQ(column(journeys, "start"), (std::vector<std::string>{"0", "2", "4"}));
  // From 2 s: a->b at 2, a->c, b->c and c->b at 3 s; from 4 s: b->c and c->b at once.
  EXPECT_EQ(column(journeys, "reached_share"), (std::vector<std::string>{"0.8333333333333334", "0.8333333333333334", "0.3333333333333333"}));
  const CsvTable table = parseCsv(space.read("chain output/scenario.csv"));
  // 5 + 5 + 2 of 18 triples; delays 11 + (0 + 0 + 1 + 1 + 1) + 0 over 12.
  EXPECT_EQ(column(table, "temporal_reachability"), std::vector<std::string>{"0.6666666666666666"});
  EXPECT_EQ(column(table, "mean_journey_delay"), std::vector<std::string>{"1.1666666666666667"});
  EXPECT_EQ(column(table, "temporal_diameter"), std::vector<std::string>{"3"});
  // The same on one thread and two.
  for (unsigned threads : {1u, 2u}) {
    MemoryWorkspace again;
    again.write("chain.csv", kChain);
    ASSERT_EQ(again.runFlags({"analyse", "chain.csv", "--range", "100", "--journeys", "--journey-every", "2"}, nullptr, threads).exitStatus, 0);
    EXPECT_EQ(again.read("chain output/journeys.csv"), space.read("chain output/journeys.csv"));
  }
  // Without --journeys no journeys.csv and no columns.
  MemoryWorkspace plain;
  plain.write("chain.csv", kChain);
  ASSERT_EQ(plain.runFlags({"analyse", "chain.csv", "--range", "100"}).exitStatus, 0);
  EXPECT_FALSE(plain.exists("chain output/journeys.csv"));
  EXPECT_EQ(plain.read("chain output/scenario.csv").find("temporal_reachability"), std::string::npos);
}

// a at (0, 0); b beside it from 0 to 2 s, away at 3 and 4 s, back from 5 s to the end at 6 s.
const char* kPair = "time,id,x,y\n0,a,0,0\n6,a,0,0\n0,b,50,0\n2,b,50,0\n3,b,500,0\n4,b,500,0\n5,b,50,0\n6,b,50,0\n";

TEST(Contacts, TheFilesOfATwoNodeRunLineByLine) {
  MemoryWorkspace space;
  space.write("pair.csv", kPair);
  ASSERT_EQ(space.runFlags({"analyse", "pair.csv", "--range", "100", "--contacts", "one,ion,hdtn,edges"}).exitStatus, 0)
      << space.read("out.put");
  EXPECT_EQ(space.read("pair output/contacts_one.txt"),
            "# The ONE external events: links as the analysis sampled them; a link still up at the last sample has no down line\n"
            "0 CONN 0 1 up\n3 CONN 0 1 down\n5 CONN 0 1 up\n");
  const std::string ion = space.read("pair output/contacts_ion.txt");
  EXPECT_EQ(ion.substr(ion.find('\n') + 1),
            "a contact +0 +3 1 2 125000\na contact +0 +3 2 1 125000\na contact +5 +7 1 2 125000\na contact +5 +7 2 1 125000\n"
            "a range +0 +3 1 2 1\na range +5 +7 1 2 1\n");
  // HDTN's plan: ION's contacts numbered from 0, 125000 B/s as bits.
  EXPECT_EQ(space.read("pair output/contacts_hdtn.json"),
            "{\n  \"contacts\": [\n"
            "    {\"contact\": 0, \"source\": 1, \"dest\": 2, \"startTime\": 0, \"endTime\": 3, \"rateBitsPerSec\": 1000000, \"owlt\": 1},\n"
            "    {\"contact\": 1, \"source\": 2, \"dest\": 1, \"startTime\": 0, \"endTime\": 3, \"rateBitsPerSec\": 1000000, \"owlt\": 1},\n"
            "    {\"contact\": 2, \"source\": 1, \"dest\": 2, \"startTime\": 5, \"endTime\": 7, \"rateBitsPerSec\": 1000000, \"owlt\": 1},\n"
            "    {\"contact\": 3, \"source\": 2, \"dest\": 1, \"startTime\": 5, \"endTime\": 7, \"rateBitsPerSec\": 1000000, \"owlt\": 1}\n"
            "  ]\n}\n");
  EXPECT_EQ(space.read("pair output/contacts_ids.csv"), "node,id\n0,a\n1,b\n");
  EXPECT_EQ(space.read("pair output/contacts_edges.csv"),
            "range,second,i,j,id_i,id_j,metres\n100,0,0,1,a,b,50\n100,1,0,1,a,b,50\n100,2,0,1,a,b,50\n100,5,0,1,a,b,50\n"
            "100,6,0,1,a,b,50\n");
  // The contacts subcommand writes the same from the run's tables, and edges from its trace.
  ASSERT_EQ(space.runFlags({"contacts", "pair output", "--format", "one", "--output", "events.txt"}).exitStatus, 0);
  EXPECT_EQ(space.read("events.txt"), space.read("pair output/contacts_one.txt"));
  EXPECT_EQ(space.read("events.txt.ids.csv"), "node,id\n0,a\n1,b\n");
  ASSERT_EQ(space.runFlags({"contacts", "pair output", "--format", "ion", "--output", "plan.txt"}).exitStatus, 0);
  EXPECT_EQ(space.read("plan.txt"), ion);
  // A rate of 1000.4 B/s is 8003 bits, a light time of 0.25 s one whole second.
  ASSERT_EQ(space.runFlags({"contacts", "pair output", "--format", "hdtn", "--rate", "1000.4", "--owlt", "0.25", "--output", "plan.json"}).exitStatus, 0);
  const std::string hdtn = space.read("plan.json");
  EXPECT_NE(hdtn.find("{\"contact\": 3, \"source\": 2, \"dest\": 1, \"startTime\": 5, \"endTime\": 7, \"rateBitsPerSec\": 8003, \"owlt\": 1}\n"), std::string::npos) << hdtn;
  ASSERT_EQ(space.runFlags({"contacts", "pair output/pair_out.txt", "--format", "edges", "--output", "edges.csv"}).exitStatus, 0);
  EXPECT_EQ(space.read("edges.csv"), space.read("pair output/contacts_edges.csv"));
}

// The ONE's events read back pair by pair give links.csv's periods.
TEST(Contacts, TheOneEventsReadBackAsTheLinkPeriods) {
  std::string text = "time,id,x,y\n";
  for (int t = 0; t <= 40; ++t) {
    for (int node = 0; node < 6; ++node) {
      const double x = 60 * node + 70 * std::sin(0.3 * t + node);
      text += std::to_string(t) + ",n" + std::to_string(node) + "," + std::to_string(x) + "," + std::to_string(20 * node) + "\n";
    }
  }
  MemoryWorkspace space;
  space.write("m.csv", text);
  ASSERT_EQ(space.runFlags({"analyse", "m.csv", "--range", "90", "--contacts", "one"}).exitStatus, 0);
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> fromEvents;  // pair -> up, down, up, ...
  std::istringstream events(space.read("m output/contacts_one.txt"));
  for (std::string line; std::getline(events, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string time, conn, a, b, state;
    words >> time >> conn >> a >> b >> state;
    fromEvents[{a, b}].push_back(time);
  }
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> fromTable;
  const CsvTable links = parseCsv(space.read("m output/links.csv"));
  ASSERT_GT(links.rows.size(), 5u);
  for (const auto& row : links.rows) {
    auto& times = fromTable[{row[1], row[2]}];
    times.push_back(row[5]);
    if (!row[6].empty()) times.push_back(row[6]);
  }
  EXPECT_EQ(fromEvents, fromTable);
}

TEST(Contacts, MistakesAreNamed) {
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } cases[] = {
      {{"analyse", "pair.csv", "--journeys", "--journey-every", "0"}, "--journey-every: 0 is not a number of seconds above 0"},
      {{"analyse", "pair.csv", "--journeys", "--interval", "2", "--journey-every", "3"}, "--journey-every 3 is not a whole number of samples (one every 2 s)"},
      {{"analyse", "pair.csv", "--journey-every", "4"}, "--journey-every and --journey-hops apply to --journeys: give it too"},
      {{"analyse", "pair.csv", "--journeys", "--journey-hops", "2"}, "--journey-hops: 2 not in {all,1}"},
      {{"analyse", "pair.csv", "--contacts", "json"}, "--contacts: json not in {one,ion,hdtn,edges}"},
      {{"analyse", "pair.csv", "--contacts", "ion", "--rate", "0"}, "--rate: 0 is not a rate in bytes per second above 0"},
      {{"analyse", "pair.csv", "--contacts", "one", "--owlt", "2"}, "--rate and --owlt apply to --contacts ion or hdtn: give one"},
      {{"contacts", "nowhere", "--format", "one"}, "nowhere: no such run or trace"},
      {{"contacts", "pair output", "--format", "xml"}, "--format: xml not in {one,ion,hdtn,edges}"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace space;
    space.write("pair.csv", kPair);
    const ToolRun run = space.runFlags(c.arguments);
    EXPECT_EQ(run.exitStatus, 1) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_FALSE(space.exists("pair output")) << c.said;
  }
}

TEST(Contacts, EdgesOfATraceWithTextInARecordAreRefused) {
  MemoryWorkspace space;
  space.write("pair.csv", kPair);
  ASSERT_EQ(space.runFlags({"convert", "pair.csv"}).exitStatus, 0);
  std::string trace = space.read("pair output/pair_out.txt");
  const size_t record = trace.find("\n0 1 ");  // node 0 at t = 1
  ASSERT_NE(record, std::string::npos);
  trace.replace(record, trace.find('\n', record + 1) - record, "\n0 1 north east");
  space.write("pair output/pair_out.txt", trace);
  const ToolRun run = space.runFlags({"contacts", "pair output/pair_out.txt", "--format", "edges"});
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.errors.find("pair output/pair_out.txt: not a whole trace"), std::string::npos) << run.errors;
}

// Starts with nobody present (the city's first samples have no vehicle yet) carry nothing and
// reach nobody: their rows state no source and no pair. The README's quick start with --journeys,
// through the binary, so the sanitized build runs it too.
TEST(Journeys, StartsWithNobodyPresentReachNobody) {
  TempFolder folder;
  const ToolRun run = runTool(folder.path(), std::string("analyse '") + MANETSTAT_EXAMPLES + "/city.fcd.xml.gz' --range 100,250 --output results --journeys --quiet");
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const CsvTable journeys = parseCsv(readFile(folder.file("results/city.fcd output/journeys.csv")));
  ASSERT_FALSE(journeys.rows.empty());
  EXPECT_EQ(journeys.rows.front(), (std::vector<std::string>{"100", "0", "0", "0", "", "", "", "", ""}));
  const auto reaching = std::find_if(journeys.rows.begin(), journeys.rows.end(), [](const auto& row) { return row[2] != "0"; });
  ASSERT_NE(reaching, journeys.rows.end());
  EXPECT_NE((*reaching)[3], "0");
}
