// Operation "4": folder scan, dynamic and static summaries, on statistics written by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "summary/dynamic_summary.h"
#include "memory_workspace.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Lines "<step> <values>" for steps 0 to last.
std::string stepFile(int last, const std::string& values, int labelWords = 1) {
  // Steps run from 0 to last inclusive, so last + 1 lines come out, and a negative last gives an
  // empty text. With labelWords 2 each line opens with the first and last step of a ten-step
  // window: stepFile(11, "0.5", 2) starts with "0 9 0.5" and ends with "11 20 0.5".
  std::string text;
  for (int step = 0; step <= last; ++step) {
    text += std::to_string(step) + (labelWords == 2 ? " " + std::to_string(step + 9) : "") + " " + values + "\n";
  }
  return text;
}

// A scenario file and the dynamic statistics of its output folder, every step holding value.
void writeDynamicScenario(MemoryWorkspace& space, const std::string& folder, const std::string& base, int steps,
                          const std::string& value, const std::map<std::string, std::string>& overrides = {}) {
  // The scan finds a scenario by this file's name, so its content can be a stub; the figures come
  // from the output folder beside it.
  space.write(folder + "/" + base + ".txt", "# scenario\n");
  const std::string out = folder + "/" + base + " output/";
  // Values follow the real layouts: links.txt has two values a step (added, lost), diameter and
  // path length have hops and metres. A run of 20 steps has 20 - 9 + 1 = 12 instability windows,
  // and one shorter than 9 steps has none, hence the empty text.
  std::map<std::string, std::string> files = {
      {"run_time.txt", std::to_string(steps)},
      {base + "_out.txt", base + ".txt\n2 1 250 100 100 0\n"},
      {"components.txt", stepFile(steps, value) + "Percent of time with one component: 100%.\n"},
      {"average_neighbours.txt", stepFile(steps, value)},
      {"links.txt", stepFile(steps, value + " 0") + "Total added links: 0\n"},
      {"diameter.txt", stepFile(steps, value + " 100")},
      {"average_path_length.txt", stepFile(steps, value + " 50")},
      {"coverage.txt", stepFile(steps, value)},
      {"average_clustering.txt", stepFile(steps, value)},
      {"average_instability.txt", steps >= 9 ? stepFile(steps - 9, value, 2) : ""},
      {"predictability.txt", value + "\n"},
  };
  // An override replaces the whole text of a default file, or adds one the defaults lack, such as
  // samples.csv. Merging before writing means each file is written once, with its final text.
  for (const auto& [name, text] : overrides) files[name] = text;
  for (const auto& [name, text] : files) space.write(out + name, text);
}

// Texts are written just as given, without a line end; diameter and paths each take "<hops>
// <metres>". Called for a scenario that already has dynamic statistics, it replaces these four
// files and leaves the others, such as samples.csv, where they are.
void writeStaticScenario(MemoryWorkspace& space, const std::string& folder, const std::string& base,
                         const std::string& components, const std::string& neighbours, const std::string& diameter,
                         const std::string& paths) {
  space.write(folder + "/" + base + ".txt", "# scenario\n");
  const std::string out = folder + "/" + base + " output/";
  space.write(out + "components.txt", components);
  space.write(out + "average_neighbours.txt", neighbours);
  space.write(out + "diameter.txt", diameter);
  space.write(out + "average_path_length.txt", paths);
}

// Builds the command file: operation 4, folder, pattern, extension and kind, one to a line. A
// dynamic kind carries its step M with it, after a space or a line break, so both "Dynamic 20" and
// "Dynamic\n4" work.
std::string summarise(const std::string& folder, const std::string& pattern, const std::string& kind) {
  return "4\n" + folder + "\n" + pattern + "\n.txt\n" + kind + "\n";
}

}  // namespace

TEST(SummaryAverages, DivideByTheStepsSummedAndZeroWithoutAny) {
  // The arguments after the values are the first step, the last step and the divisor. In the next
  // call steps 1 to 4 sum to 4 and 4 / 4 = 1, so the 5 at step 0 has no part in it; a divisor of
  // zero or less gives 0 rather than a division.
  EXPECT_EQ(averageOfSteps({2, 2, 2, 2, 2}, 0, 4, 5), 2);
  EXPECT_EQ(averageOfSteps({5, 1, 1, 1, 1}, 1, 4, 4), 1);
  EXPECT_EQ(averageOfSteps({1, 2}, 0, 1, 0), 0);
  EXPECT_EQ(averageOfSteps({1, 2}, 0, 1, -3), 0);
}

TEST(DynamicSummary, StepMeansOfTwoScenarios) {
  MemoryWorkspace folder;
  folder.makeFolder("runs");
  // Link additions of 5 at step 0 stay out of the averages and totals.
  writeDynamicScenario(folder, "runs", "Scenario5-1", 4, "1", {{"links.txt", "0 5 0\n" + stepFile(4, "1 2").substr(6)}});
  // substr(6) cuts the generated first line "0 1 2\n", which is six characters long, so that "0 5
  // 0\n" can stand in its place. Different values in stepFile would need a different cut.
  writeDynamicScenario(folder, "runs", "Scenario5-2", 4, "3", {{"links.txt", "0 5 0\n" + stepFile(4, "1 2").substr(6)}});
  // The name has no match for "Scenario5-", so this file must appear neither in the count of files
  // found nor in files.txt.
  folder.write("runs/Other-1.txt", "");
  const ToolRun run = folder.run(summarise("runs", "Scenario5-", "Dynamic\n4"));
  EXPECT_EQ(run.exitStatus, 0);
  const std::string summary = "runs/Scenario5-.summary/";
  // The two scenarios hold 1 and 3 at every step, which makes each step's mean 2.
  EXPECT_EQ(folder.read(summary + "components_summary.txt"),
            "0 2\n1 2\n2 2\n3 2\n4 2\n\nAverage: 2\n");
  // Averages are per step and scenario, but totals add up both scenarios: 2 scenarios x 4 steps x
  // 1 added = 8, and 2 x 4 x 2 lost = 16. Step 0 is still listed with its 5, though it counts in
  // neither.
  EXPECT_EQ(folder.read(summary + "links_summary.txt"),
            "0 5 0\n1 1 2\n2 1 2\n3 1 2\n4 1 2\n\nAverage added: 1\nAverage lost: 2\nTotal added: 8\nTotal lost: 16\n");
  EXPECT_EQ(folder.read(summary + "diameter_summary.txt"),
            "0 2 100\n1 2 100\n2 2 100\n3 2 100\n4 2 100\n\nAverage hops: 2\nAverage meters: 100\n");
  // Four steps are too few for a ten-step window, so there are no window lines and the average
  // falls back to 0.
  EXPECT_EQ(folder.read(summary + "instability_summary.txt"), "\nAverage: 0\n");
  EXPECT_EQ(folder.read(summary + "predictability_summary.txt"), "2\n");
  EXPECT_EQ(folder.read(summary + "files.txt"), "Scenario5-1.txt\nScenario5-2.txt\n");
  EXPECT_EQ(folder.read(summary + "run_time.txt"), "4");
  // The whole log is compared, so the messages and their order are fixed: one search line at the
  // start, then another before the count at each match.
  EXPECT_EQ(folder.read("out.put"),
            "Beginning to search folder...\nBeginning to search folder...\n1 files found\n"
            "Beginning to search folder...\n2 files found\nCreating ouput files...\n");
}

TEST(DynamicSummary, InstabilityWindowsStartAtStepNine) {
  MemoryWorkspace folder;
  writeDynamicScenario(folder, ".", "a", 20, "0.5");
  writeDynamicScenario(folder, ".", "b", 20, "0.25");
  // The fraction of 20.7 is dropped: the summary's run_time.txt reads "20", and the last window
  // ends at step 20.
  ASSERT_EQ(folder.run(summarise(".", "^[ab]", "Dynamic 20.7")).exitStatus, 0);
  const std::string windows = folder.read("^[ab].summary/instability_summary.txt");
  // The 24 characters are the first two lines (10 and 11 characters) and the start of the third.
  // Each mean is (0.5 + 0.25) / 2 = 0.375, a value that binary floating point holds exactly.
  EXPECT_EQ(windows.substr(0, 24), "0 9 0.375\n1 10 0.375\n2 1");
  EXPECT_EQ(windows.substr(windows.find("\n11 20")), "\n11 20 0.375\n\nAverage: 0.375\n");
  EXPECT_EQ(folder.read("^[ab].summary/run_time.txt"), "20");
}

TEST(DynamicSummary, ScenariosThatDoNotReachStepMStopItBeforeAnythingIsWritten) {
  const std::string steps3 = "0 0.5\n1 0.5\n2 0.5\n3 0.5\n";
  const struct {
    std::string what;
    int steps;  // of scenario b
    // These files replace b's defaults. Some cases have the right number of lines and differ only
    // in their labels: 1, 3, 5, 7 or 0, 1, 3, 4 are four lines, as many as steps 0 to 3 need, so
    // counting lines would not be enough to refuse them.
    std::map<std::string, std::string> overrides;
    std::string m;
    std::string failure;  // the file named after "Statistics of <B> do not reach step <M>:"
    // The scenario the failure names. It is b except for the huge M, which a does not reach
    // either; a comes first in sorted order and is therefore named.
    std::string base = "b";
  } cases[] = {
      {"a shorter run", 10, {}, "20", "components.txt"},
      {"a static layout left by a later static analysis", 3, {{"components.txt", "1"}}, "3", "components.txt"},
      {"a file cut in its last line", 3, {{"coverage.txt", "0 0.5\n1 0.5\n2 0.5\n3 0."}}, "3", "coverage.txt"},
      {"a file cut after a line", 3, {{"average_neighbours.txt", "0 0.5\n1 0.5\n"}}, "3", "average_neighbours.txt"},
      {"lines of another interval", 3, {{"links.txt", "1 0.5 0\n3 0.5 0\n5 0.5 0\n7 0.5 0\n"}}, "3", "links.txt"},
      {"a line that skips a sample", 3, {{"diameter.txt", "0 1 2\n1 1 2\n3 1 2\n4 1 2\n"}}, "3", "diameter.txt"},
      {"too few instability windows", 12, {{"average_instability.txt", "0 9 0.5\n1 10 0.5\n"}}, "12", "average_instability.txt"},
      {"instability windows without values", 12, {{"average_instability.txt", "0 9\n1 10\n2 11\n3 12\n"}}, "12",
       "average_instability.txt"},
      {"a step M far beyond any file", 3, {}, "1e9", "components.txt", "a"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace folder;
    // Thirty steps are more than any M here but 1e9, so a passes and the failure comes from b.
    writeDynamicScenario(folder, ".", "a", 30, "0.5");
    writeDynamicScenario(folder, ".", "b", c.steps, "0.5", c.overrides);
    const ToolRun run = folder.run(summarise(".", "^[ab]", "Dynamic " + c.m));
    EXPECT_EQ(run.exitStatus, 1) << c.what;
    // The message prints M as a plain integer, so the 1e9 of the command appears written out in
    // full.
    const std::string m = c.m == "1e9" ? "1000000000" : c.m;
    const std::string reason = "Statistics of " + c.base + " do not reach step " + m + ":\n";
    const std::string failure = reason + "./" + c.base + " output/" + c.failure + "\n";
    EXPECT_EQ(endingLike(folder.read("out.put"), failure), failure) << c.what;
    // The error stream gets the first line of the failure; the path on the second line is found in
    // out.put alone.
    EXPECT_EQ(run.errors, "manetstat: failed, see out.put: " + reason) << c.what;
    // Even the folder must be absent: the statistics are checked before it is created.
    EXPECT_FALSE(folder.exists("^[ab].summary")) << c.what;
  }
}

TEST(DynamicSummary, TheWarningOfATooLargeRunTimeComesBeforeTheRefusal) {
  MemoryWorkspace folder;
  writeDynamicScenario(folder, ".", "a", 20, "0.5");
  writeDynamicScenario(folder, ".", "b", 10, "0.5");
  ASSERT_EQ(folder.run(summarise(".", "^[ab]", "Dynamic 20")).exitStatus, 1);
  // Taken from the first "WARNING" to the end of the log, so this fixes the order of the two
  // messages and also that nothing follows the refusal.
  EXPECT_EQ(folder.read("out.put").substr(folder.read("out.put").find("WARNING")),
            "WARNING: Specified run time exceeds b run time\n"
            "This will cause the statistics past this point to be calculated wrong\n20 > 10\n"
            "Statistics of b do not reach step 20:\n./b output/components.txt\n");
}

TEST(StaticSummary, MeansWithoutLineEnds) {
  MemoryWorkspace folder;
  writeStaticScenario(folder, ".", "s1", "1", "3", "2 200", "2.5 310");
  writeStaticScenario(folder, ".", "s2", "2", "4", "4 400", "3.5 290");
  const ToolRun run = folder.run(summarise(".", "s", "Static"));
  EXPECT_EQ(run.exitStatus, 0);
  const std::string summary = "s.summary/";
  EXPECT_EQ(folder.read(summary + "components_summary.txt"), "1.5");
  EXPECT_EQ(folder.read(summary + "average_neighbours_summary.txt"), "3.5");
  // Hops and metres are averaged separately: (2.5 + 3.5) / 2 = 3 and (310 + 290) / 2 = 300.
  EXPECT_EQ(folder.read(summary + "average_path_length_summary.txt"), "3 300");
  EXPECT_EQ(folder.read(summary + "diameter_summary.txt"), "3 300");
  EXPECT_EQ(folder.read(summary + "files.txt"), "s1.txt\ns2.txt\n");
  // A static summary has no step M, so it leaves no run_time.txt.
  EXPECT_FALSE(folder.exists("s.summary/run_time.txt"));

  // A second run reuses the folder and says so; the folder text without its "/" gives the same.
  ASSERT_EQ(folder.run(summarise(".", "s", "Static")).exitStatus, 0);
  EXPECT_NE(folder.read("out.put").find("\n./s.summary already exists.\nOutput file will be created within the folder.\n"),
            std::string::npos);
}

TEST(Summary, ScanOutcomes) {
  MemoryWorkspace folder;
  folder.makeFolder("xml");
  // The folder exists but holds no ".txt" file, which gives "Invalid handle"; a folder that does
  // not exist gives the other message, "The file path is not valid".
  folder.write("xml/a.xml", "");
  writeStaticScenario(folder, ".", "one", "1", "1", "1 1", "1 1");
  folder.write("two.txt", "");  // matched, but never analysed
  // In sorted order "three" comes before "two", so the "^t" case fails on three's statistics first
  // and names that path.
  folder.write("three.txt", "");
  const struct {
    std::string command;
    int status;
    std::string log;
  } cases[] = {
      {summarise("missing", "x", "Static"), 1, "\n\nThe file path is not valid\n\n"},
      {summarise("xml", "a", "Static"), 1, "\n\nInvalid handle\n\n"},
      {summarise(".", "zzz", "Static"), 1,
       "Beginning to search folder...\nNo matches for zzz found in any files of the directory:\n./"},
      {summarise(".", "^one", "Static"), 1,
       "Beginning to search folder...\nBeginning to search folder...\n1 files found\n"
       "Only 1 file was found matching ^one in the directory:\n./\n"},
      {summarise(".", "(", "Static"), 1, "Invalid pattern: (\n"},
      {summarise(".", "a?********0", "Static"), 1, "Invalid pattern: a?********0\n"},
      {summarise(".", "(?=one)", "Static"), 1, "Invalid pattern: (?=one)\n"},  // no lookarounds
      {summarise(".", "^t", "Static"), 1,
       "Beginning to search folder...\nBeginning to search folder...\n1 files found\nBeginning to search folder...\n"
       "2 files found\nUnable to open components file:\n./three output/components.txt\n"},
      {"4\n.\none\n.dat\nStatic\n", 0, ""},
      {"4\nEXIT\none\n.txt\nStatic\n", 0, ""},
  };
  for (const auto& c : cases) {
    const ToolRun run = folder.run(c.command);
    EXPECT_EQ(run.exitStatus, c.status) << c.command;
    // The cases share one workspace and each log is compared in full, which works because a run
    // starts out.put afresh. Both silent stops, the unknown extension and EXIT as the folder,
    // leave it empty with exit status 0.
    EXPECT_EQ(folder.read("out.put"), c.log) << c.command;
  }
  EXPECT_FALSE(folder.exists("^t.summary"));
}

TEST(Summary, APatternWithASeparatorWritesNothing) {
  MemoryWorkspace folder;
  writeStaticScenario(folder, ".", "a1", "1", "1", "1 1", "1 1");
  writeStaticScenario(folder, ".", "a2", "1", "1", "1 1", "1 1");
  // The half "^a" matches both scenarios, so the scan succeeds and the run gets as far as creating
  // the folder. The pattern is part of that folder's name, so its "/" asks for a parent folder
  // that does not exist.
  const ToolRun run = folder.run(summarise(".", "^a|nowhere/", "Static"));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(endingLike(folder.read("out.put"), "Creating ouput files...\n\nError: path for folder creation not found.\n"),
            "Creating ouput files...\n\nError: path for folder creation not found.\n");
}

TEST(Summary, AWriteThatFailsHalfWayLeavesTheEarlierSummary) {
  MemoryWorkspace folder;
  writeStaticScenario(folder, ".", "s1", "1", "3", "2 200", "2.5 310");
  writeStaticScenario(folder, ".", "s2", "2", "4", "4 400", "3.5 290");
  // Earlier texts differ from the means of this run (1.5 and "3 300"), so a file that had been
  // replaced would show.
  folder.write("s.summary/components_summary.txt", "earlier");
  folder.write("s.summary/diameter_summary.txt", "earlier");
  folder.files().failWritesAfter("s.summary/diameter_summary.txt.tmp", 2);  // "3 300" is cut at "3 "
  const ToolRun run = folder.run(summarise(".", "s", "Static"));
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(endingLike(folder.read("out.put"), "Unable to create output file:\n./s.summary/diameter_summary.txt\n"),
            "Unable to create output file:\n./s.summary/diameter_summary.txt\n");
  // Nothing went wrong with this file's own write, yet it must keep its old text: the files are
  // replaced together or not at all.
  EXPECT_EQ(folder.read("s.summary/components_summary.txt"), "earlier");
  EXPECT_EQ(folder.read("s.summary/diameter_summary.txt"), "earlier");
  // The temporary files must be gone too, those written in full as well as the one that was cut.
  for (const std::string& path : folder.files().filePaths()) EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
}

TEST(Summary, PatternsMatchInLinearTimeWhateverTheirShape) {
  MemoryWorkspace folder;
  // A long run of one letter gives nested repeats such as (a|aa)* a vast number of ways to split
  // it, which is what makes a backtracking matcher slow.
  const std::string name(5000, 'a');
  writeStaticScenario(folder, ".", name + "1", "1", "1", "1 1", "1 1");
  writeStaticScenario(folder, ".", name + "2", "3", "3", "3 3", "3 3");
  // Catastrophic for a backtracking matcher; here two matches and their mean.
  ASSERT_EQ(folder.run(summarise(".", "^(a|aa)*[12][.]txt$|(a*)*b", "Static")).exitStatus, 0) << folder.read("out.put");
  EXPECT_EQ(folder.read("^(a|aa)*[12][.]txt$|(a*)*b.summary/components_summary.txt"), "2");
  // Deep nesting neither overflows the stack nor hangs: it is refused or matched.
  const std::string nested = std::string(50000, '(') + "a" + std::string(50000, ')');
  const ToolRun deep = folder.run(summarise(".", nested, "Static"));
  EXPECT_EQ(deep.exitStatus, 1);
}

TEST(Summary, ValuesThatAreNotNumbersStopItAndTheToolsOwnNanAndInfAreNumbers) {
  const struct {
    std::string kind;
    std::string file;
    std::string text;
    std::string failure;  // empty: the summary completes
  } cases[] = {
      {"Static", "components.txt", "\x01\xfe garbage", "Not a number in:\n./b output/components.txt\n"},
      {"Static", "components.txt", "", "Not a number in:\n./b output/components.txt\n"},
      {"Static", "diameter.txt", "2", "Not a number in:\n./b output/diameter.txt\n"},
      {"Static", "average_path_length.txt", "-nan inf", ""},
      {"Dynamic 3", "coverage.txt", "0 1\n1 one\n2 1\n3 1\n", "Not a number in:\n./b output/coverage.txt\n"},
      {"Dynamic 3", "links.txt", "0 1\n1 1 0\n2 1 0\n3 1 0\n", "Not a number in:\n./b output/links.txt\n"},
      {"Dynamic 3", "predictability.txt", "high\n", "Not a number in:\n./b output/predictability.txt\n"},
      {"Dynamic 3", "run_time.txt", "", "Not a number in:\n./b output/run_time.txt\n"},
      {"Dynamic 3", "average_neighbours.txt", "0 nan\n1 -nan\n2 inf\n3 -inf\n", ""},
  };
  for (const auto& c : cases) {
    MemoryWorkspace folder;
    writeStaticScenario(folder, ".", "a", "1", "1", "1 1", "1 1");
    // The dynamic branch overwrites all four files that the static call above wrote for a, so no
    // static layout is left there to cause a failure of its own.
    if (c.kind == "Static") {
      writeStaticScenario(folder, ".", "b", "1", "1", "1 1", "1 1");
    } else {
      writeDynamicScenario(folder, ".", "a", 3, "1");
      writeDynamicScenario(folder, ".", "b", 3, "1");
    }
    // Written last, so it replaces b's good file. Scenario a stays valid, and the failure must
    // name b's path.
    folder.write("b output/" + c.file, c.text);
    const ToolRun run = folder.run(summarise(".", "^[ab]", c.kind));
    EXPECT_EQ(run.exitStatus, c.failure.empty() ? 0 : 1) << c.file << " " << c.text;
    if (!c.failure.empty()) {
      EXPECT_EQ(endingLike(folder.read("out.put"), c.failure), c.failure) << c.text;
    }
  }
}

TEST(Summary, TheTidyTableHoldsMeansSpreadsAndConfidence) {
  MemoryWorkspace folder;
  const std::string header = "range,second,nodes,avg_neighbours,avg_instability\n";
  writeDynamicScenario(folder, ".", "a", 3, "1", {{"samples.csv", header + "250,0,2,1,\n250,1,2,1,\n250,2,2,1,0.5\n250,3,2,1,0.5\n"}});
  writeDynamicScenario(folder, ".", "b", 3, "1", {{"samples.csv", header + "250,0,2,3,\n250,1,2,3,\n250,2,2,5,\n250,3,2,7,\n"}});
  // Step M = 1 keeps rows 0 and 1 of each range; the neighbours 5 and 7 of b and the instabilities
  // 0.5 of a lie beyond it. What remains of avg_instability is empty fields, which count as no
  // value: count 0, with mean, sd and ci95 left empty.
  ASSERT_EQ(folder.run(summarise(".", "^[ab]", "Dynamic 1")).exitStatus, 0);
  // Values 1 and 3: mean 2, sd sqrt(2), and sd / sqrt(2) = 1 times t(0.975, 1) = 12.7062...
  EXPECT_EQ(folder.read("^[ab].summary/summary.csv"),
            "kind,range,step,figure,mean,sd,count,ci95\n"
            "dynamic,250,0,nodes,2,0,2,0\n"
            "dynamic,250,0,avg_neighbours,2,1.4142135623730951,2,12.706204736174694\n"
            "dynamic,250,0,avg_instability,,,0,\n"
            "dynamic,250,1,nodes,2,0,2,0\n"
            "dynamic,250,1,avg_neighbours,2,1.4142135623730951,2,12.706204736174694\n"
            "dynamic,250,1,avg_instability,,,0,\n");

  // Whole-scenario figures follow, step empty, once every scenario has its scenario.csv.
  folder.write("a output/scenario.csv", "range,links_seen,mean_link_duration\n250,4,10\n");
  ASSERT_EQ(folder.run(summarise(".", "^[ab]", "Dynamic 0")).exitStatus, 0);
  // Only a has a scenario.csv so far. A mean over some of the scenarios would mislead, so the
  // "scenario" rows are left out, without failing the run.
  EXPECT_EQ(folder.read("^[ab].summary/summary.csv").find("scenario,"), std::string::npos);
  folder.write("b output/scenario.csv", "range,links_seen,mean_link_duration\n250,6,\n");
  ASSERT_EQ(folder.run(summarise(".", "^[ab]", "Dynamic 0")).exitStatus, 0);
  const std::string table = folder.read("^[ab].summary/summary.csv");
  // An empty field in b leaves mean_link_duration one value, 10, and one value has no spread: sd
  // and ci95 stay empty. links_seen has 4 and 6: mean 5, sd sqrt(2).
  EXPECT_EQ(table.substr(table.find("scenario,")),
            "scenario,250,,links_seen,5,1.4142135623730951,2,12.706204736174694\n"
            "scenario,250,,mean_link_duration,10,,1,\n");

  writeStaticScenario(folder, ".", "a", "1", "1", "1 1", "1 1");
  writeStaticScenario(folder, ".", "b", "1", "1", "1 1", "1 1");
  folder.write("a output/static.csv", "range,nodes,components\n250,3,1\n");
  folder.write("b output/static.csv", "range,nodes,components\n250,3,2\n");
  ASSERT_EQ(folder.run(summarise(".", "^[ab]", "Static")).exitStatus, 0);
  // Components 1 and 2 give mean 1.5, sd sqrt(0.5) = 0.7071..., and a half-width of 12.7062 x
  // 0.7071 / sqrt(2) = 6.3531.
  EXPECT_EQ(folder.read("^[ab].summary/summary.csv"),
            "kind,range,step,figure,mean,sd,count,ci95\n"
            "static,250,,nodes,3,0,2,0\n"
            "static,250,,components,1.5,0.7071067811865476,2,6.353102368087347\n");
  // A scenario without a tidy table (analysed before them): no table, and nothing else changes.
  folder.remove("b output/static.csv");
  ASSERT_EQ(folder.run(summarise(".", "^[ab]", "Static")).exitStatus, 0);
  // The text summaries read components.txt, which holds 1 in both scenarios, and not static.csv,
  // so losing the table does not change them.
  EXPECT_EQ(folder.read("^[ab].summary/components_summary.txt"), "1");
  EXPECT_FALSE(folder.exists("^[ab].summary/summary.csv"));  // the earlier table does not stay
}

// A static analysis run after a dynamic one, and the other way round: each reader refuses the
// other layout instead of averaging it.
TEST(Summary, ATidyTableCutShortIsNamedAndNoSummaryTableStandsOnIt) {
  const std::string header = "range,second,nodes,avg_neighbours\n";
  const struct {
    std::string bTable;
    std::string log;
  } cases[] = {
      {header + "250,0,2,3\n250,1,2,3\n250,2,2", "Table of b is cut short (its last line has no line end):\n./b output/samples.csv\n"},
      {header + "250,0,2,3\n250,1,2\n", "Table of b is cut short (line 3 has 3 fields, the header 4):\n./b output/samples.csv\n"},
      {header + "250,0,2,3\n", "Table of b does not reach step 1:\n./b output/samples.csv\n"},
  };
  for (const auto& c : cases) {
    MemoryWorkspace folder;
    writeDynamicScenario(folder, ".", "a", 3, "1", {{"samples.csv", header + "250,0,2,1\n250,1,2,1\n250,2,2,1\n250,3,2,1\n"}});
    writeDynamicScenario(folder, ".", "b", 3, "1", {{"samples.csv", c.bTable}});
    // Stands in for the table of an earlier run, which must not survive beside text summaries it
    // does not match.
    folder.write("^[ab].summary/summary.csv", "an earlier table");
    const ToolRun run = folder.run(summarise(".", "^[ab]", "Dynamic 1"));
    // A refused table fails the run although the text summaries are written, so the exit status
    // alone does not tell whether they exist.
    EXPECT_EQ(run.exitStatus, 1) << c.log;
    EXPECT_NE(folder.read("out.put").find(c.log), std::string::npos) << folder.read("out.put");
    EXPECT_FALSE(folder.exists("^[ab].summary/summary.csv")) << c.log;
    EXPECT_TRUE(folder.exists("^[ab].summary/components_summary.txt")) << c.log;  // the text summaries stand
  }
}

TEST(Summary, AFlagRunNamesTheScenariosWithoutTheirTableAndFails) {
  MemoryWorkspace folder;
  const std::string samples = "range,second,nodes\n250,0,2\n250,1,2\n";
  writeDynamicScenario(folder, "study", "a", 3, "1", {{"samples.csv", samples}});
  writeDynamicScenario(folder, "study", "b", 3, "1");
  writeDynamicScenario(folder, "study", "c", 3, "1");
  // Run from flags, the summary requires the tables. All scenarios are looked up before any table
  // is read, so the message can name both b and c at once instead of stopping at b.
  const ToolRun byFlags = folder.runFlags({"summarise", "study", "--pattern", "^[abc]", "--dynamic", "1"});
  EXPECT_EQ(byFlags.exitStatus, 1);
  EXPECT_NE(byFlags.errors.find("manetstat: failed, see out.put: No summary.csv: without samples.csv: b, c (analysed "
                                "before the tidy tables; analyse them again)\n"),
            std::string::npos)
      << byFlags.errors;
  EXPECT_TRUE(folder.exists("study/^[abc].summary/components_summary.txt"));
  EXPECT_FALSE(folder.exists("study/^[abc].summary/summary.csv"));
  // A command file keeps quiet: the summary's own files, exit 0.
  EXPECT_EQ(folder.run(summarise("study", "^[abc]", "Dynamic 1")).exitStatus, 0);
}

TEST(Summary, FilesOfTheOtherAnalysisAreRefused) {
  MemoryWorkspace folder;
  writeStaticScenario(folder, ".", "a", "1", "1", "1 1", "1 1");
  writeStaticScenario(folder, ".", "b", "1", "1", "1 1", "1 1");
  // A static file holds its bare value, while these are lines by step. Read as static, the leading
  // step label 0 could pass for the figure, so the layout itself has to be refused.
  folder.write("b output/components.txt", "0 1\n1 1\nPercent of time with one component: 100%.\n");  // dynamic
  const ToolRun run = folder.run(summarise(".", "^[ab]", "Static"));
  EXPECT_EQ(run.exitStatus, 1);
  const std::string failure = "Not a static statistics file:\n./b output/components.txt\n";
  EXPECT_EQ(endingLike(folder.read("out.put"), failure), failure);
  EXPECT_FALSE(folder.exists("^[ab].summary/components_summary.txt"));

  // The static workbook of such scenarios refuses them too.
  folder.write("W.summary/files.txt", "Scenario3-1.txt\n");
  // "0 1\n" is a single step line of the dynamic layout, enough for the file to be refused. The
  // files.txt written by hand takes the place of a summary run and names this scenario for
  // operation 5.
  writeStaticScenario(folder, ".", "Scenario3-1", "0 1\n", "1", "1 1", "1 1");
  ASSERT_EQ(folder.run("5\n.\nW Static\n").exitStatus, 1);
  // The workbook logs its paths with backslashes, unlike the summaries above.
  EXPECT_EQ(folder.read("out.put"), "Not a static statistics file:\n.\\Scenario3-1 output\\components.txt\n");
  EXPECT_FALSE(folder.exists("W.summary/W.spreadsheet.xml"));
}
