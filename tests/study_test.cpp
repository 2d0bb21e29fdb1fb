// A study of a generated sweep: 3 node counts x 2 speeds x 5 replicates, analysed at 2 ranges.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

#include "core/csv.h"
#include "platform/process.h"
#include "memory_workspace.h"
#include "plot/study_plots.h"
#include "study/study.h"

using namespace testing_support;

namespace {

// Records each program run (gnuplot) and answers that it drew.
class StandInPrograms : public platform::Programs {
 public:
  platform::ProgramResult run(const std::vector<std::string>& arguments, const std::string& workingFolder) override {
    calls.push_back(workingFolder + ": " + arguments.back());
    return {0, ""};
  }
  std::vector<std::string> calls;
};

// N nodes in a row, replicate r spaced 80 + 20 r metres apart, all walking north at speed v: the
// links never change. At 150 m: N - 1 links for replicates 1 to 3 (100, 120, 140 m), none for 4 and
// 5 (160, 180 m); at 250 m also the pairs two apart for 1 and 2 (200, 240 m).
std::string rowOfWalkers(int nodes, int speed, int replicate) {
  const int spacing = 80 + 20 * replicate;
  std::string text;
  for (int i = 0; i < nodes; ++i) {
    const std::string x = std::to_string(i * spacing), node = "$node_(" + std::to_string(i) + ")";
    text += node + " set X_ " + x + "\n" + node + " set Y_ 0\n";
    text += "$ns_ at 0 \"" + node + " setdest " + x + " 100000 " + std::to_string(speed) + "\"\n";
  }
  return text;
}

void writeSweep(MemoryWorkspace& space) {
  std::string manifest = "scenario,nodes,speed,replicate\n";
  for (int nodes : {2, 3, 4}) {
    for (int speed : {1, 2}) {
      for (int replicate = 1; replicate <= 5; ++replicate) {
        const std::string name =
            "Sweep" + std::to_string(nodes) + "-" + std::to_string(speed) + "-" + std::to_string(replicate);
        space.write("sweep/" + name + ".txt", rowOfWalkers(nodes, speed, replicate));
        manifest += name + "," + std::to_string(nodes) + "," + std::to_string(speed) + "," + std::to_string(replicate) + "\n";
      }
    }
  }
  space.write("manifest.csv", manifest);
}

// The study row of a group, figure and range: mean, sd, count, ci95.
std::vector<std::string> groupRow(const CsvTable& study, const std::vector<std::string>& key) {
  for (const auto& row : study.rows) {
    if (std::equal(key.begin(), key.end(), row.begin())) return std::vector<std::string>(row.begin() + static_cast<long>(key.size()), row.end());
  }
  return {};
}

}  // namespace

TEST(Study, GroupsAreAveragedOverTheirReplicatesPerRange) {
  MemoryWorkspace space;
  writeSweep(space);
  ASSERT_EQ(space.runFlags({"convert", "sweep", "--analyse", "--range", "150,250", "--duration", "10"}).exitStatus, 0)
      << space.read("out.put");
  StandInPrograms gnuplot;
  ASSERT_EQ(space.runFlags({"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, &gnuplot).exitStatus, 0)
      << space.read("out.put");
  const std::string byTemplate = space.read("sweep/study/study.csv");
  const CsvTable study = parseCsv(byTemplate);
  ASSERT_EQ(study.columns, (std::vector<std::string>{"nodes", "speed", "range", "source", "figure", "mean", "sd", "count", "ci95"}));
  // 3 nodes at 2 m/s, 150 m: links 2, 2, 2, 0, 0: mean 1.2, sd 2 sqrt(0.3), ci95 t(0.975, 4) sd / sqrt(5).
  const double t = 2.7764451051977987, sd = 2 * std::sqrt(0.3);
  const std::vector<std::string> links = groupRow(study, {"3", "2", "150", "sample", "links"});
  ASSERT_EQ(links.size(), 4u) << byTemplate;
  EXPECT_EQ(links[0], "1.2");
  EXPECT_NEAR(std::stod(links[1]), sd, 1e-12);
  EXPECT_EQ(links[2], "5");
  EXPECT_NEAR(std::stod(links[3]), t * sd / std::sqrt(5.0), 1e-12);
  // At 250 m the pairs two apart join for replicates 1 and 2: 3, 3, 2, 2, 2.
  EXPECT_EQ(groupRow(study, {"3", "2", "250", "sample", "links"}).at(0), "2.4");
  // Every node walks at 2 m/s: the scenario figure is the same in every replicate.
  EXPECT_EQ(groupRow(study, {"3", "2", "150", "scenario", "average_speed"}), (std::vector<std::string>{"2", "0", "5", "0"}));
  // Groups in the factors' numeric order, ranges never mixed.
  EXPECT_EQ(groupRow(study, {"2", "1", "150", "sample", "nodes"}).at(0), "2");

  // The manifest names the same factors: the same table.
  ASSERT_EQ(space.runFlags({"study", "sweep", "--manifest", "manifest.csv"}, &gnuplot).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(space.read("sweep/study/study.csv"), byTemplate);

  // The plots: links against the node count, a line per range and speed with error bars; the
  // average speed (the same at every range) once per speed; the pooled link durations.
  const std::string linksPlot = space.read("sweep/study/plots/sample_links.gp");
  EXPECT_NE(linksPlot.find("set xlabel 'nodes'\nset ylabel 'links'\nset yrange [0:]\n"), std::string::npos) << linksPlot;
  EXPECT_NE(linksPlot.find("with yerrorlines lc rgb '#1f77b4' lw 2 title '150 m, speed 1'"), std::string::npos) << linksPlot;
  EXPECT_NE(linksPlot.find("title '250 m, speed 2'"), std::string::npos) << linksPlot;
  // 3 nodes, 150 m, speed 2: mean 1.2, the bar clipped at 0.
  const std::string data = space.read("sweep/study/plots/sample_links.dat");
  EXPECT_NE(data.find("\n3 1.2 0 "), std::string::npos) << data;
  const std::string speed = space.read("sweep/study/plots/scenario_average_speed.gp");
  EXPECT_NE(speed.find("set ylabel 'average speed (m/s)'"), std::string::npos) << speed;
  EXPECT_EQ(speed.find(" m, speed"), std::string::npos) << speed;
  EXPECT_NE(speed.find("title 'speed 2'"), std::string::npos) << speed;
  // Every link is up from the first sample to the last: all censored, no distribution to draw.
  EXPECT_FALSE(space.exists("sweep/study/plots/link_durations.gp"));
  // Drawn in a fresh folder, which then took the place of plots/.
  EXPECT_NE(std::find(gnuplot.calls.begin(), gnuplot.calls.end(), "sweep/study/plots.tmp: sample_links.gp"), gnuplot.calls.end());
  EXPECT_FALSE(space.exists("sweep/study/plots.tmp"));
}

TEST(Study, WhatCannotBeStudiedIsSaid) {
  MemoryWorkspace space;
  writeSweep(space);
  ASSERT_EQ(space.runFlags({"convert", "sweep", "--analyse", "--range", "150,250", "--duration", "4"}).exitStatus, 0);
  // One scenario measured again at 150 m only, one never analysed.
  ASSERT_EQ(space.runFlags({"analyse", "sweep/Sweep2-1-1 output/Sweep2-1-1_out.txt", "--range", "150"}).exitStatus, 0);
  space.remove("sweep/Sweep4-2-5 output/samples.csv");
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string said;
  } cases[] = {
      {{"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, 1, "left out: Sweep2-1-1: not analysed at 250 m"},
      {{"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, 1, "left out: Sweep4-2-5: no samples.csv"},
      // The failure says what failed, not what was studied.
      {{"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, 1,
       "manetstat: failed, see out.put: 2 scenarios were left out (first Sweep4-2-5: no samples.csv"},
      {{"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}", "--allow-missing"}, 0, "left out: Sweep4-2-5"},
      {{"study", "sweep", "--factors", "Run{nodes}-{replicate}"}, 1, "--factors Run{nodes}-{replicate} matches no scenario in sweep"},
      {{"study", "sweep", "--factors", "Sweep"}, 1, "--factors Sweep names no field (such as {nodes})"},
      {{"study", "sweep", "--factors", "Sweep{nodes}-{replicate}", "--from", "5", "--to", "2"}, 1, "--from 5 is after --to 2"},
      {{"study", "sweep"}, 1, "--factors or --manifest"},
      // A field's name is letters, digits and _, once each, and none of study.csv's own columns.
      {{"study", "sweep", "--factors", "{a{b}"}, 1, "--factors '{a{b}': a field is {name}, the name letters, digits and _ (not \"a{b\")"},
      {{"study", "sweep", "--factors", "S{replicate}-{replicate}"}, 1, "--factors 'S{replicate}-{replicate}': the field {replicate} is named twice"},
      {{"study", "sweep", "--factors", "Sweep{nodes}-{nodes}"}, 1, "the field {nodes} is named twice"},
      {{"study", "sweep", "--factors", "Sweep{range}-{replicate}"}, 1, "{range} is a column of study.csv itself"},
      {{"study", "sweep", "--factors", "Sweep}{nodes}"}, 1, "a \"}\" outside a field"},
      // The window: a number of seconds, and one that holds samples.
      {{"study", "sweep", "--factors", "Sweep{nodes}-{replicate}", "--from", "nan"}, 1, "--from: nan is not a number of seconds from 0 to 1000000"},
      {{"study", "sweep", "--factors", "Sweep{nodes}-{replicate}", "--from", "inf"}, 1, "--from: inf is not a number of seconds from 0 to 1000000"},
      {{"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}", "--from", "50"}, 1,
       "left out: Sweep2-1-2: no sample from 50 to its end"},
  };
  StandInPrograms gnuplot;
  for (const auto& c : cases) {
    const ToolRun run = space.runFlags(c.arguments, &gnuplot);
    EXPECT_EQ(run.exitStatus, c.status) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
  }
  // Manifests: what names no scenario, lists one twice or takes a column of study.csv is refused.
  for (const auto& [text, said] : std::vector<std::pair<std::string, std::string>>{
           {"scenario,nodes\nSweep9-9-9,9\n", "bad.csv: line 2: no scenario Sweep9-9-9 in sweep"},
           {"scenario,nodes\nSweep2-1-2,2\nSweep2-1-3,2\nSweep2-1-2,2\n", "bad.csv: Sweep2-1-2 is listed twice, on lines 2 and 4"},
           {"scenario,range\nSweep2-1-2,2\n", "bad.csv: the column \"range\" is a column of study.csv itself"},
           {"scenario,figure\nSweep2-1-2,2\n", "bad.csv: the column \"figure\" is a column of study.csv itself"},
           {"scenario,nodes,nodes\nSweep2-1-2,2,2\n", "bad.csv: the column \"nodes\" is named twice"}}) {
    space.write("bad.csv", text);
    const ToolRun manifest = space.runFlags({"study", "sweep", "--manifest", "bad.csv"}, &gnuplot);
    EXPECT_EQ(manifest.exitStatus, 1);
    EXPECT_NE(manifest.errors.find(said), std::string::npos) << manifest.errors;
  }
}

TEST(Study, ManifestsAreReadAsSpreadsheetsWriteThem) {
  MemoryWorkspace space;
  writeSweep(space);
  ASSERT_EQ(space.runFlags({"convert", "sweep", "--analyse", "--range", "150", "--duration", "4"}).exitStatus, 0);
  StandInPrograms gnuplot;
  // Quoted fields, Windows line ends, a byte-order mark, and no line end after the last row: the
  // same study as the plain manifest's.
  space.write("plain.csv", "scenario,mode\nSweep2-1-1,slow\nSweep2-1-2,slow\nSweep2-2-1,fast\n");
  space.write("sheet.csv", "\xEF\xBB\xBF\"scenario\",\"mode\"\r\n\"Sweep2-1-1\",slow\r\nSweep2-1-2,\"slow\"\r\nSweep2-2-1,fast");
  ASSERT_EQ(space.runFlags({"study", "sweep", "--manifest", "plain.csv"}, &gnuplot).exitStatus, 0) << space.read("out.put");
  const std::string plain = space.read("sweep/study/study.csv");
  ASSERT_EQ(space.runFlags({"study", "sweep", "--manifest", "sheet.csv"}, &gnuplot).exitStatus, 0) << space.read("out.put");
  EXPECT_EQ(space.read("sweep/study/study.csv"), plain);
  // A factor's text with a comma and a quote is quoted in study.csv and read back whole.
  space.write("quoted.csv", "scenario,mode\nSweep2-1-1,\"slow, \"\"careful\"\"\"\nSweep2-2-1,fast\n");
  ASSERT_EQ(space.runFlags({"study", "sweep", "--manifest", "quoted.csv"}, &gnuplot).exitStatus, 0);
  const CsvTable study = parseCsv(space.read("sweep/study/study.csv"));
  EXPECT_EQ(study.rows.front().front(), "fast");
  EXPECT_EQ(study.rows.back().front(), "slow, \"careful\"");
  for (const auto& row : study.rows) EXPECT_EQ(row.size(), study.columns.size());
}

TEST(Study, TheTableAndItsPlotsArePutInPlaceTogether) {
  MemoryWorkspace space;
  writeSweep(space);
  ASSERT_EQ(space.runFlags({"convert", "sweep", "--analyse", "--range", "150", "--duration", "4"}).exitStatus, 0);
  StandInPrograms gnuplot;
  ASSERT_EQ(space.runFlags({"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, &gnuplot).exitStatus, 0);
  ASSERT_TRUE(space.exists("sweep/study/plots/sample_links.gp"));
  const std::string first = space.read("sweep/study/study.csv");
  // A study over another template replaces the set: no figure of the first is left beside it.
  ASSERT_EQ(space.runFlags({"study", "sweep", "--factors", "Sweep{nodes}-{other}-{replicate}"}, &gnuplot).exitStatus, 0);
  EXPECT_NE(space.read("sweep/study/plots/sample_links.gp").find("other"), std::string::npos);
  EXPECT_NE(space.read("sweep/study/study.csv"), first);
  // When gnuplot fails the earlier set stays, whole, and nothing half-drawn is left.
  class FailingPrograms : public platform::Programs {
   public:
    platform::ProgramResult run(const std::vector<std::string>&, const std::string&) override { return {1, "gnuplot: no"}; }
  } failing;
  const std::string second = space.read("sweep/study/study.csv"), plot = space.read("sweep/study/plots/sample_links.gp");
  EXPECT_EQ(space.runFlags({"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, &failing).exitStatus, 1);
  EXPECT_EQ(space.read("sweep/study/study.csv"), second);
  EXPECT_EQ(space.read("sweep/study/plots/sample_links.gp"), plot);
  EXPECT_FALSE(space.exists("sweep/study/plots.tmp"));
  EXPECT_FALSE(space.exists("sweep/study/study.csv.tmp"));
}

TEST(Study, TemplatesTakeEachFieldUpToTheNextLiteral) {
  EXPECT_EQ(matchTemplate("Scenario{nodes}-{replicate}", "Scenario20-3"), (std::vector<std::string>{"20", "3"}));
  EXPECT_EQ(matchTemplate("rwp_n{nodes}_v{speed}_{replicate}", "rwp_n50_v2.5_07"), (std::vector<std::string>{"50", "2.5", "07"}));
  EXPECT_FALSE(matchTemplate("Scenario{nodes}-{replicate}", "Scenario20"));
  EXPECT_FALSE(matchTemplate("Scenario{nodes}-{replicate}", "Other20-3"));
}

TEST(Study, AFactorsTextNeverBecomesScriptText) {
  // A manifest's column and values are the user's text: only letters, digits, blanks and ".,-_"
  // reach a script.
  const CsvTable study = parseCsv(
      "nodes,mode`touch x`,range,source,figure,mean,sd,count,ci95\n"
      "10,a'; system('x,250,sample,links,2,,1,\n20,a'; system('x,250,sample,links,4,,1,\n");
  const std::vector<Plot> plots = studyPlots(study, 2, {}, {});
  ASSERT_EQ(plots.size(), 1u);
  const std::string script = plots[0].files[0].text;
  EXPECT_EQ(script.find('`'), std::string::npos) << script;
  EXPECT_EQ(script.find("system("), std::string::npos) << script;
  EXPECT_NE(script.find("title '250 m, mode?touch x? a?? system??x'"), std::string::npos) << script;
}

TEST(Study, AStudyThatWouldMisleadIsRefusedOrWarned) {
  MemoryWorkspace space;
  writeSweep(space);
  ASSERT_EQ(space.runFlags({"convert", "sweep", "--analyse", "--range", "150", "--duration", "4"}).exitStatus, 0);
  StandInPrograms gnuplot;
  // A template that leaves the speed out pools two speeds as one group's replicates.
  ToolRun run = space.runFlags({"study", "sweep", "--factors", "Sweep{nodes}-{replicate}"}, &gnuplot);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.errors.find("--factors 'Sweep{nodes}-{replicate}': the replicates 1-1 (Sweep2-1-1) and 2-1 (Sweep2-2-1) of one "
                            "group differ in more than their number: does the template leave a factor out?"),
            std::string::npos)
      << run.errors;
  // {rep} for {replicate}: every scenario its own group, said, and the study still written.
  run = space.runFlags({"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{rep}"}, &gnuplot);
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_NE(run.errors.find("warning: --factors 'Sweep{nodes}-{speed}-{rep}' has no {replicate} field: every scenario is its "
                            "own group (count 1); name rep replicate to average over it"),
            std::string::npos)
      << run.errors;
  // A factor that takes numbers for some scenarios and text for others.
  space.write("mixed.csv", "scenario,mode\nSweep2-1-1,1\nSweep2-1-2,fast\n");
  run = space.runFlags({"study", "sweep", "--manifest", "mixed.csv"}, &gnuplot);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.errors.find("mixed.csv: mode takes numbers, as 1 (Sweep2-1-1), and text, as fast (Sweep2-1-2)"), std::string::npos)
      << run.errors;
  // A success closes with a line.
  run = space.runFlags({"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, &gnuplot);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.errors.find("studied 30 scenarios in 6 groups at 1 range: "), std::string::npos) << run.errors;
}

TEST(Study, AFigureIsAveragedOverTheSamplesWhereItIsDefined) {
  // Two nodes 100 m apart from 2 s to 3 s, nobody before: avg_neighbours is empty at 0 and 1 s and
  // 1 at 2 and 3 s; its time mean is 1, not 0.5.
  MemoryWorkspace space;
  for (const char* name : {"E2-1", "E2-2"}) {
    space.write(std::string("e/") + name + ".csv", "time,id,x,y\n2,a,0,0\n3,a,0,0\n2,b,100,0\n3,b,100,0\n");
  }
  ASSERT_EQ(space.runFlags({"convert", "e", "--kind", "csv", "--analyse", "--duration", "3"}).exitStatus, 0) << space.read("out.put");
  StandInPrograms gnuplot;
  ASSERT_EQ(space.runFlags({"study", "e", "--factors", "E{nodes}-{replicate}"}, &gnuplot).exitStatus, 0) << space.read("out.put");
  EXPECT_NE(space.read("e/study/study.csv").find("\n2,250,sample,avg_neighbours,1,0,2,0\n"), std::string::npos)
      << space.read("e/study/study.csv");
}

// Two runs of one sweep with different radios, each with its own --output, studied together: the
// setting that differs is a factor (the seed is not), and each folder's scenarios are its own.
TEST(Study, SeveralResultFoldersAndTheirRadioAsAFactor) {
  MemoryWorkspace space;
  writeSweep(space);
  for (const char* share : {"0.5", "1"}) {
    ASSERT_EQ(space.runFlags({"convert", "sweep", "--analyse", "--range", "150", "--duration", "4", "--equipped", share, "--seed", "1",
                              "--output", std::string("p") + share})
                  .exitStatus,
              0);
  }
  StandInPrograms gnuplot;
  ASSERT_EQ(space.runFlags({"study", "p0.5", "p1", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, &gnuplot).exitStatus, 0)
      << space.read("out.put");
  const CsvTable study = parseCsv(space.read("p0.5/study/study.csv"));
  EXPECT_EQ(study.columns, (std::vector<std::string>{"nodes", "speed", "equipped", "range", "source", "figure", "mean", "sd", "count",
                                                     "ci95"}));
  // Every node equipped: 2 nodes in each of the 5 replicates.
  EXPECT_EQ(groupRow(study, {"2", "1", "1", "150", "sample", "nodes"}), (std::vector<std::string>{"2", "0", "5", "0"}));
  EXPECT_FALSE(groupRow(study, {"2", "1", "0.5", "150", "sample", "nodes"}).empty());
  // The radio columns are settings, not figures.
  EXPECT_TRUE(groupRow(study, {"2", "1", "1", "150", "scenario", "equipped"}).empty());
  EXPECT_TRUE(groupRow(study, {"2", "1", "1", "150", "scenario", "seed"}).empty());
}

// One folder given twice (or a copy of it beside it) would count every scenario twice; radio
// columns are the run's own and no factor takes their names; a disk run states the disk's radio,
// so a study compares it with an equipped share.
TEST(Study, ScenariosCountOnceAndTheRadioIsCompared) {
  MemoryWorkspace space;
  writeSweep(space);
  ASSERT_EQ(space.runFlags({"convert", "sweep", "--analyse", "--range", "150", "--duration", "4"}).exitStatus, 0);
  ASSERT_EQ(space.runFlags({"convert", "sweep", "--analyse", "--range", "150", "--duration", "4", "--output", "copy"}).exitStatus, 0);
  StandInPrograms gnuplot;
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } refused[] = {
      {{"study", "sweep", "./sweep/", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, "sweep and ./sweep/ are one folder: give it once"},
      {{"study", "sweep", "copy", "--factors", "Sweep{nodes}-{speed}-{replicate}"},
       "sweep/Sweep2-1-1 and copy/Sweep2-1-1 are one scenario with the same factors and replicate: the study would count it twice"},
      {{"study", "sweep", "--factors", "Sweep{nodes}-{equipped}-{replicate}"},
       "--factors 'Sweep{nodes}-{equipped}-{replicate}': {equipped} is a column of study.csv itself; name the factor otherwise"},
      {{"study", "sweep", "--manifest", "radio.csv"}, "radio.csv: the column \"shadowing_db\" is a column of study.csv itself"},
  };
  space.write("radio.csv", "scenario,shadowing_db\nSweep2-1-1,4\n");
  for (const auto& c : refused) {
    const ToolRun run = space.runFlags(c.arguments, &gnuplot);
    EXPECT_EQ(run.exitStatus, 1) << c.said;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
  }
  EXPECT_FALSE(space.exists("sweep/study/study.csv"));
  // A table beside the runs that is no movement (a stations file) is no scenario of the study.
  space.write("sweep/Sweep9-9-9.csv", "id,x,y\nrsu1,0,0\n");
  const ToolRun stray = space.runFlags({"study", "sweep", "--factors", "Sweep{nodes}-{speed}-{replicate}"}, &gnuplot);
  EXPECT_EQ(stray.exitStatus, 0) << stray.errors;
  EXPECT_NE(space.read("out.put").find("sweep/Sweep9-9-9.csv: no movement table"), std::string::npos);
  // The sweep analysed with a radio into its own folder, then studied beside the plain disk's.
  const auto againstTheDisk = [&](const std::string& flag, const std::string& value, const std::string& folder) {
    const ToolRun analysed = space.runFlags(
        {"convert", "sweep", "--analyse", "--range", "150", "--duration", "4", flag, value, "--seed", "2", "--output", folder});
    EXPECT_EQ(analysed.exitStatus, 0) << analysed.errors;
    const ToolRun studied = space.runFlags({"study", "copy", folder, "--factors", "Sweep{nodes}-{speed}-{replicate}"}, &gnuplot);
    EXPECT_EQ(studied.exitStatus, 0) << studied.errors;
    return parseCsv(space.read("copy/study/study.csv"));
  };
  // The plain disk against 30% equipped: equipped is a factor, 1 for the disk run.
  const CsvTable study = againstTheDisk("--equipped", "0.3", "equipped");
  EXPECT_EQ(study.columns[2], "equipped");
  EXPECT_EQ(groupRow(study, {"2", "1", "1", "150", "sample", "nodes"}), (std::vector<std::string>{"2", "0", "5", "0"}));
  EXPECT_FALSE(groupRow(study, {"2", "1", "0.3", "150", "sample", "nodes"}).empty());
  // Against shadowing too, whose path loss exponent the disk leaves empty.
  const CsvTable both = againstTheDisk("--shadowing", "4", "shadowed");
  EXPECT_EQ(std::vector<std::string>(both.columns.begin() + 2, both.columns.begin() + 4),
            (std::vector<std::string>{"shadowing_db", "path_loss_exponent"}));
  EXPECT_FALSE(groupRow(both, {"2", "1", "0", "", "150", "sample", "nodes"}).empty());
  EXPECT_FALSE(groupRow(both, {"2", "1", "4", "3", "150", "sample", "nodes"}).empty());
}
