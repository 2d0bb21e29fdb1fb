// Plot data and scripts from small hand-made tables.
#include "plot/plot_scripts.h"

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
