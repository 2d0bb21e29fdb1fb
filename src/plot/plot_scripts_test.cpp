// Plot data and scripts from small hand-made tables.
#include "plot/plot_scripts.h"
#include "plot/study_plots.h"

#include <gtest/gtest.h>

namespace {

const PlotFile* fileNamed(const Plot& plot, const std::string& name) {
  for (const PlotFile& file : plot.files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

}  // namespace

TEST(PlotScripts, ASummaryFigureIsItsMeanInsideItsBandPerRange) {
  const CsvTable summary = parseCsv(
      "kind,range,step,figure,mean,sd,count,ci95\n"
      "dynamic,100,0,avg_neighbours,2,1,3,1\n"
      "dynamic,100,1,avg_neighbours,4,,1,\n"  // one scenario: no band
      "dynamic,100,2,avg_neighbours,,,0,\n"   // no value: no point
      "dynamic,250,0,avg_neighbours,6,1,3,0.5\n"
      "dynamic,250,0,spatial_dependence,-0.2,1,3,0.5\n"
      "dynamic,250,1,avg_neighbours,1,3,3,4\n"  // a band of a count stops at 0
      "scenario,100,,links_seen,5,,1,\n");
  const std::vector<Plot> plots = summaryPlots(summary);
  ASSERT_EQ(plots.size(), 2u);  // whole-scenario figures have no steps to draw
  EXPECT_EQ(plots[0].stem, "avg_neighbours");
  ASSERT_TRUE(fileNamed(plots[0], "avg_neighbours.dat"));
  EXPECT_EQ(fileNamed(plots[0], "avg_neighbours.dat")->text,
            "# range 100: step mean low high\n0 2 1 3\n1 4 4 4\n\n\n"
            "# range 250: step mean low high\n0 6 5.5 6.5\n1 1 0 5\n\n\n");
  // A dependence may be negative: its band goes below 0.
  EXPECT_EQ(fileNamed(plots[1], "spatial_dependence.dat")->text, "# range 250: step mean low high\n0 -0.2 -0.7 0.3\n\n\n");
  const std::string script = fileNamed(plots[0], "avg_neighbours.gp")->text;
  for (const char* part : {"set output 'avg_neighbours.png'", "set output 'avg_neighbours.svg'",
                           "'avg_neighbours.dat' index 0 using 1:3:4 with filledcurves", "title 'mean, 250 m'"}) {
    EXPECT_NE(script.find(part), std::string::npos) << part;
  }
}

TEST(PlotScripts, AScenarioDrawsItsFiguresItsUncensoredLinkDurationsAndItsCoverage) {
  const CsvTable samples = parseCsv("range,second,nodes,links,spatial_dependence\n250,0,3,2,\n250,1,3,1,0.5\n");
  const CsvTable links = parseCsv(
      "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n"
      "250,0,1,0,1,0,,40,1\n250,0,2,0,2,3,5,2,0\n250,1,2,1,2,3,9,6,0\n250,1,2,1,2,12,15,3,0\n");
  const std::vector<Plot> plots = scenarioPlots(samples, links, std::string("0,1\n2,0\n"));
  ASSERT_EQ(plots.size(), 4u);  // links, spatial dependence, durations, coverage
  EXPECT_EQ(fileNamed(plots[1], "spatial_dependence.dat")->text, "# range 250: second spatial_dependence\n1 0.5\n\n\n");
  // The censored 40 s link sets the scale (bins of ceil(40 / 20) = 2 s) but is not counted.
  EXPECT_EQ(fileNamed(plots[2], "link_durations.dat")->text, "# range 250: bin start, links\n2 2\n6 1\n\n\n");
  EXPECT_EQ(fileNamed(plots[3], "coverage.dat")->text, "0 1\n2 0\n");
}

TEST(PlotScripts, TableContentsNeverBecomeScriptTextOrFileNames) {
  const CsvTable samples = parseCsv(
      "range,second,links,`touch PWN`,../../ESCAPED\n"
      "250,0,2,1,1\n"
      "'; system('touch PWN'); ',1,3,1,1\n"
      "250,`touch PWN`,4,1,1\n"
      "250,2,nan,1,1\n");
  const CsvTable links = parseCsv(
      "range,i,j,id_i,id_j,up_second,down_second,duration,censored\n"
      "250,0,1,0,1,3,5,nan,0\n250,0,2,0,2,3,5,inf,0\n250,1,2,1,2,3,9,6,0\n250,1,2,1,2,3,9,-4e23,0\n");
  const CsvTable summary = parseCsv(
      "kind,range,step,figure,mean,sd,count,ci95\n"
      "dynamic,250,0,../../ESCAPED,1,,1,\n"
      "dynamic,$(touch PWN),0,links,1,,1,\n"
      "dynamic,250,0,links,2,,1,\n");
  std::vector<Plot> plots = scenarioPlots(samples, links, std::nullopt);
  for (Plot& plot : summaryPlots(summary)) plots.push_back(std::move(plot));
  ASSERT_EQ(plots.size(), 3u);  // links over time, the link durations, the summary's links
  for (const Plot& plot : plots) {
    for (const PlotFile& file : plot.files) {
      EXPECT_EQ(file.name.find_first_of("/\\`'$"), std::string::npos) << file.name;
      for (const char* code : {"system", "touch", "`", "ESCAPED"}) EXPECT_EQ(file.text.find(code), std::string::npos) << file.name;
    }
  }
  // Only the rows whose range, second and value are numbers are drawn.
  EXPECT_EQ(fileNamed(plots[0], "links.dat")->text, "# range 250: second links\n0 2\n\n\n");
  // Durations that are not finite, or negative, are left out (the 6 s link alone, in bins of 1 s).
  EXPECT_EQ(fileNamed(plots[1], "link_durations.dat")->text, "# range 250: bin start, links\n6 1\n\n\n");
  EXPECT_EQ(fileNamed(plots[2], "links.dat")->text, "# range 250: step mean low high\n0 2 2 2\n\n\n");
}

TEST(PlotScripts, FiguresAreReadyForAPaper) {
  // A run's plots: plain words and units, time in seconds, a range-free figure once.
  const CsvTable samples = parseCsv(
      "range,second,nodes,links,avg_clustering,relative_speed\n100,0,3,1,0.5,2\n100,1,3,1,0.5,3\n250,0,3,3,1,2\n250,1,3,3,1,3\n");
  const std::vector<Plot> run = scenarioPlots(samples, std::nullopt, std::nullopt);
  ASSERT_EQ(run.size(), 3u);
  const std::string speed = fileNamed(run[2], "relative_speed.gp")->text;
  EXPECT_NE(speed.find("set xlabel 'time (s)'\nset ylabel \"average relative speed (m/s)\""), std::string::npos) << speed;
  EXPECT_EQ(fileNamed(run[2], "relative_speed.dat")->text, "# range 100: second relative_speed\n0 2\n1 3\n\n\n");
  EXPECT_NE(speed.find("notitle"), std::string::npos);
  EXPECT_NE(fileNamed(run[1], "avg_clustering.gp")->text.find("set yrange [0:*<1]"), std::string::npos);
  // The key stands below the data, outside it.
  EXPECT_NE(speed.find("set key below"), std::string::npos);

  // A study's plots: bars within the figure's bounds, lines dodged at one value of the factor, no
  // factor against itself, no run setting as a figure.
  const CsvTable study = parseCsv(
      "nodes,range,source,figure,mean,sd,count,ci95\n"
      "10,100,scenario,path_availability,0.9,0.1,5,0.2\n20,100,scenario,path_availability,0.95,0.1,5,0.2\n"
      "10,250,scenario,path_availability,0.5,0.1,5,0.6\n20,250,scenario,path_availability,0.6,0.1,5,0.2\n"
      "10,100,scenario,spatial_dependence,-0.9,0.1,5,0.3\n20,100,scenario,spatial_dependence,0.9,0.1,5,0.3\n"
      "10,100,sample,nodes,10,0,5,0\n20,100,sample,nodes,20,0,5,0\n"
      "10,100,scenario,duration,300,0,5,0\n20,100,scenario,duration,300,0,5,0\n");
  const std::vector<Plot> plots = studyPlots(study, 1, {}, {{"nodes 10", "100", {5, 10}, 0}});
  ASSERT_EQ(plots.size(), 3u);  // path availability, spatial dependence, inter-contact times
  EXPECT_EQ(fileNamed(plots[0], "scenario_path_availability.dat")->text,
            "# 100 m: factor mean low high\n10 0.9 0.7 1\n20 0.95 0.75 1\n\n\n"
            "# 250 m: factor mean low high\n10 0.5 0 1\n20 0.6 0.4 0.8\n\n\n");
  // Two lines, values ten nodes apart: each a tenth of that off its value, on either side.
  const std::string availability = fileNamed(plots[0], "scenario_path_availability.gp")->text;
  EXPECT_NE(availability.find("using ($1-1):2:3:4"), std::string::npos) << availability;
  EXPECT_NE(availability.find("using ($1+1):2:3:4"), std::string::npos) << availability;
  EXPECT_NE(availability.find("set yrange [0:*<1]"), std::string::npos);
  EXPECT_EQ(fileNamed(plots[1], "scenario_spatial_dependence.dat")->text,
            "# 100 m: factor mean low high\n10 -0.9 -1 -0.6\n20 0.9 0.6 1\n\n\n");
  EXPECT_NE(fileNamed(plots[1], "scenario_spatial_dependence.gp")->text.find("set yrange [-1<*:*<1]"), std::string::npos);
  // Gaps between contacts are never censored: the key says nothing of it.
  const std::string gaps = fileNamed(plots[2], "intercontact_times.gp")->text;
  EXPECT_NE(gaps.find("title 'nodes 10, 100 m'"), std::string::npos) << gaps;
  EXPECT_EQ(gaps.find("censored"), std::string::npos);
}

// The journeys of the chain worked by hand in the journeys' tests: starts at 0, 2 and 4 s, their
// delays pooled (4 pairs at 0 s, 5 at 1 s, 3 at 3 s).
TEST(PlotScripts, JourneysDrawTheShareReachedByStartAndTheDelays) {
  const CsvTable samples = parseCsv("range,second,links\n100,0,0\n100,1,1\n");
  const CsvTable journeys = parseCsv(
      "range,start,sources,targets,reached_share,mean_delay,median_delay,p90_delay,max_delay\n"
      "100,0,3,6,0.8333333333333334,2.2,3,3,3\n100,2,3,6,0.8333333333333334,0.6,1,1,1\n100,4,3,6,0.3333333333333333,0,0,0,0\n");
  const CsvTable delays = parseCsv("range,start,delay,reached\n100,0,1,2\n100,0,3,3\n100,2,0,2\n100,2,1,3\n100,4,0,2\n");
  const std::vector<Plot> plots = scenarioPlots(samples, std::nullopt, std::nullopt, journeys, delays);
  ASSERT_EQ(plots.size(), 3u);
  EXPECT_EQ(fileNamed(plots[1], "reached_share.dat")->text,
            "# range 100: start, share reached\n0 0.833333\n2 0.833333\n4 0.333333\n\n\n");
  EXPECT_EQ(fileNamed(plots[2], "journey_delays.dat")->text,
            "# range 100: delay, share of the pairs reached at least that late\n0 1\n1 0.666667\n3 0.25\n\n\n");
  // The study pools the same counts per group.
  const std::vector<Plot> study = studyPlots(parseCsv("nodes,range,source,figure,mean,sd,count,ci95\n"), 1, {}, {},
                                             {PooledValues{"nodes 3", "100", {1, 3, 0, 1, 0}, 0, {2, 3, 2, 3, 2}}});
  ASSERT_EQ(study.size(), 1u);
  EXPECT_EQ(fileNamed(study[0], "journey_delays.dat")->text, "# nodes 3, 100 m: value share at least it\n0 1\n1 0.666667\n3 0.25\n\n\n");
}
