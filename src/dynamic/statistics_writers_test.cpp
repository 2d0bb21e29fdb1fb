// Each family of statistics writers on three samples worked out by hand, in memory: the replay's
// state, the text files, the tidy tables, the link tables with a contact format, the journeys.
#include <gtest/gtest.h>

#include "core/csv.h"
#include "dynamic/dynamic_statistics.h"
#include "platform/memory_file_system.h"

namespace {

// Three nodes a, b, c on a 1000 m square, linked within 150 m:
//   second 0: a (0, 0), b (100, 0), c (1000, 0)   links a-b
//   second 1: c comes to (200, 0)                  links a-b, b-c
//   second 2: a goes to (900, 900)                 links b-c
SampleTopology sampleAt(int second) {
  static const std::vector<std::vector<Position>> places = {
      {{0, 0}, {100, 0}, {1000, 0}}, {{0, 0}, {100, 0}, {200, 0}}, {{900, 900}, {100, 0}, {200, 0}}};
  static const std::vector<std::vector<Link>> links = {{{0, 1, 100}}, {{0, 1, 100}, {1, 2, 100}}, {{1, 2, 100}}};
  SampleTopology sample;
  sample.second = second;
  sample.hasPositions = true;
  sample.positions = places[static_cast<size_t>(second)];
  sample.present = PresentNodes::everyone(3);
  sample.ranges.resize(1);
  sample.ranges[0].links = links[static_cast<size_t>(second)];
  FigureCalculator calculator;
  calculator.compute(3, sample.ranges[0].links, sample.ranges[0].figures);
  return sample;
}

AnalysisSettings threeNodes() {
  AnalysisSettings settings;
  settings.nodeCount = 3;
  settings.range = RangeRun{150, "150", 150, 0};
  settings.areaX = settings.areaY = 1000;
  settings.runTime = 2;
  settings.duration = 2;
  settings.nodeIds = {"a", "b", "c"};
  return settings;
}

class StatisticsWriters : public ::testing::Test {
 protected:
  // Runs the three samples through the statistics of settings; the files then hold them.
  void run(const AnalysisSettings& settings, const std::vector<StatisticsFile>& optional = {}) {
    memory_.addFolder("s output");
    StatisticsFiles files(memory_);
    ASSERT_FALSE(files.open("s output/", optional));
    DynamicStatistics statistics(settings, files);
    for (int second = 0; second < 3; ++second) statistics.record(sampleAt(second));
    statistics.finish();
    ASSERT_TRUE(files.close());
  }
  std::string file(const char* name) const { return memory_.text(std::string("s output/") + name).value_or("(none)"); }
  // The column of a tidy table, row by row.
  std::vector<std::string> column(const char* table, const std::string& name) const {
    const CsvTable csv = parseCsv(file(table));
    std::vector<std::string> values;
    const auto at = std::find(csv.columns.begin(), csv.columns.end(), name) - csv.columns.begin();
    for (const auto& row : csv.rows) values.push_back(row.at(static_cast<size_t>(at)));
    return values;
  }

  platform::MemoryFileSystem memory_;
};

}  // namespace

TEST_F(StatisticsWriters, TheTextFilesCountChangesComponentsAndCoverage) {
  run(threeNodes());
  // The first sample's line counts its links as added; the totals count changes only.
  EXPECT_EQ(file("links.txt"),
            "0 1 0\n1 1 0\n2 0 1\nTotal added links: 1\nTotal broken links: 1\nAverage links added per sec: 0.5\n"
            "Average links broken per sec: 0.5\n\nLink Changes: 4\n\nNode\t\t| Link Changes\n0\t\t| 1\n1\t\t| 2\n2\t\t| 1\n");
  EXPECT_EQ(file("components.txt"), "0 2\n1 1\n2 2\nPercent of time with one component: 33.3333%.\n");
  // The cells visited: 3, then c's new one, then a's: 5 of 10,000.
  EXPECT_EQ(file("coverage.txt").substr(0, 20), "0 0.03\n1 0.04\n2 0.05");
}

TEST_F(StatisticsWriters, TheTidyTablesStateTheSamplesAndTheNodes) {
  run(threeNodes());
  EXPECT_EQ(column("samples.csv", "range"), (std::vector<std::string>{"150", "150", "150"}));
  EXPECT_EQ(column("samples.csv", "links_added"), (std::vector<std::string>{"", "1", "0"}));
  EXPECT_EQ(column("samples.csv", "links_broken"), (std::vector<std::string>{"", "0", "1"}));
  EXPECT_EQ(column("samples.csv", "coverage_percent"), (std::vector<std::string>{"0.03", "0.04", "0.05"}));
  EXPECT_EQ(column("nodes.csv", "id"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(column("nodes.csv", "link_changes"), (std::vector<std::string>{"1", "2", "1"}));
  EXPECT_EQ(column("nodes.csv", "mean_neighbours"), (std::vector<std::string>{"0.6666666666666666", "1.3333333333333333", "0.6666666666666666"}));
  // a-b was up from the first sample and went down at 2; b-c is still up: both censored, one break.
  EXPECT_EQ(column("scenario.csv", "links_seen"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(column("scenario.csv", "censored_links"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(column("scenario.csv", "mean_link_duration"), (std::vector<std::string>{""}));
  // Two link ends broken over 3 nodes and 3 samples of 1 s: 2 / 3 / 0.05 minutes (the tables write
  // the shortest text that reads back as the double computed).
  EXPECT_EQ(column("scenario.csv", "link_breaks_per_node_minute"), (std::vector<std::string>{"13.333333333333332"}));
}

TEST_F(StatisticsWriters, TheLinkTablesWriteThePeriodsInEveryFormatAsked) {
  AnalysisSettings settings = threeNodes();
  settings.contacts = {ContactFormat::One, ContactFormat::Edges};
  run(settings, {contactsFile(ContactFormat::One), contactsFile(ContactFormat::Edges), StatisticsFile::ContactIds});
  EXPECT_EQ(file("links.csv"), "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n150,0,1,a,b,0,2,2,1\n150,1,2,b,c,1,,2,1\n");
  EXPECT_EQ(file("intercontacts.csv"), "range,i,j,id_i,id_j,from_second,to_second,gap\n");
  const std::string events = file("contacts_one.txt");
  EXPECT_EQ(events.substr(events.find('\n') + 1), "0 CONN 0 1 up\n1 CONN 1 2 up\n2 CONN 0 1 down\n");
  EXPECT_EQ(file("contacts_edges.csv"),
            "range,second,i,j,id_i,id_j,metres\n150,0,0,1,a,b,100\n150,1,0,1,a,b,100\n150,1,1,2,b,c,100\n150,2,1,2,b,c,100\n");
  EXPECT_EQ(file("contacts_ids.csv"), "node,id\n0,a\n1,b\n2,c\n");
  EXPECT_EQ(file("contacts_ion.txt"), "(none)");
}

TEST_F(StatisticsWriters, TheJourneyTablesFollowTheLinksInTime) {
  AnalysisSettings settings = threeNodes();
  settings.journeys = JourneySettings{1, JourneyHops::One, 0, 1};
  run(settings, {StatisticsFile::JourneysCsv, StatisticsFile::JourneyDelaysCsv});
  // From second 0 a reaches b at once and c one hop later; b reaches a and c (c at 1); c reaches
  // b at 1 and a never (a has left b when c's message is at b): 5 of 6 pairs. From second 1 the
  // same 5; from second 2 only b and c each other: 2 of 6. Over every start 12 of 18.
  EXPECT_EQ(column("journeys.csv", "reached_share"),
            (std::vector<std::string>{"0.8333333333333334", "0.8333333333333334", "0.3333333333333333"}));
  EXPECT_EQ(column("scenario.csv", "temporal_reachability"), (std::vector<std::string>{"0.6666666666666666"}));
}
