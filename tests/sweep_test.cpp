// A sweep run as separate jobs: the job list, each job in its own folder, and the gathered run
// log; every file as a run of the whole folder on one machine writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <map>
#include <sstream>

#include "test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Every file under folder but the jobs' own folders, by path.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
  // Files are keyed by path, so two results compare equal only when both were written into the
  // same folder; a missing file, an extra one or a changed byte all make the maps differ.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    if (entry.is_regular_file() && path.find("/job/") == std::string::npos) files[path] = readFile(path);
  }
  return files;
}

// Takes the study back to its inputs. The scenarios are plain files directly in the folder, so
// whatever is a folder there was made by a run.
void removeOutputs(const fs::path& study) {
  for (const auto& entry : fs::directory_iterator(study)) {
    if (entry.is_directory()) fs::remove_all(entry.path());
  }
}

}  // namespace

// Runs the folder in one go and keeps every file's text, wipes the outputs, then gets the same
// files through plan, the job list and gather. Both halves use the same study path and the same
// flags; otherwise the two maps could not be compared.
TEST(Sweep, JobsRunOneByOneAndGatheredWriteWhatOneRunWrites) {
  TempFolder temp;
  const fs::path study = temp.path() / "study";
  fs::create_directories(study);
  // A name a shell would take apart: the job list must pass it as one word, and run nothing in it.
  const std::string awkward = "Scenario 'q' $(touch injected).txt";
  writeFile((study / awkward).string(), kTwoNodeScript);
  // A scenario that fails on purpose, in the middle of the order: the ones after it must still
  // run, and both ways must report it.
  writeFile((study / "Scenario2-0.txt").string(), "no nodes here\n");
  writeFile((study / "Scenario2-1.txt").string(), std::string(kTwoNodeScript) + "$ns_ at 1 \"$node_(0) setdest 300 0 50\"\n");
  writeFile((study / "Scenario2-2.txt").string(), std::string(kTwoNodeScript) + "$ns_ at 3 \"$node_(1) setdest 0 0 40\"\n");
  const std::string flags = " --range 150,250 --analyse --interval 2";

  const ToolRun local = runTool(temp.path(), "convert '" + study.string() + "'" + flags + " --jobs 1");
  // Status 1 is the expected outcome here, because Scenario2-0 has no nodes.
  ASSERT_EQ(local.exitStatus, 1) << local.errors;
  std::map<std::string, std::string> expected = filesUnder(study);
  // The run log is written in the folder the tool runs in, outside the study, so it is added by
  // hand under its bare name.
  expected["out.put"] = readFile(temp.file("out.put"));
  // Outputs and log go before the jobs start; a file left from the first run would pass for one
  // the jobs had written.
  removeOutputs(study);
  fs::remove(temp.file("out.put"));

  const ToolRun plan = runTool(temp.path(), "plan convert '" + study.string() + "'" + flags);
  ASSERT_EQ(plan.exitStatus, 0) << plan.errors;
  // What plan prints is itself the shell script, one job per line.
  writeFile(temp.file("jobs.txt"), plan.console);
  // One line per scenario, in the order of the folder run; the awkward name quoted as one word.
  size_t at = 0;
  // Each search starts where the last one matched, so the loop proves the order as well as the
  // presence. Inside single quotes a quote is written '\'': close, an escaped quote, open again.
  for (const char* only : {"--only 'Scenario '\\''q'\\'' $(touch injected).txt' ", "--only Scenario2-0.txt ",
                           "--only Scenario2-1.txt ", "--only Scenario2-2.txt "}) {
    at = plan.console.find(only, at);
    ASSERT_NE(at, std::string::npos) << only << "\n" << plan.console;
  }
  EXPECT_EQ(std::count(plan.console.begin(), plan.console.end(), '\n'), 4);
  EXPECT_NE(plan.console.find("--jobs 1"), std::string::npos);

  // The status of bash is not checked, since it would be that of the last line only and hide the
  // failure of job 2; gather is what reports on each job. The cd decides where a touch run by the
  // list itself would leave its file.
  std::system(("cd '" + temp.path().string() + "' && bash jobs.txt >/dev/null 2>&1").c_str());
  EXPECT_FALSE(fs::exists(temp.path() / "injected"));
  EXPECT_FALSE(fs::exists(study / "injected"));

  const ToolRun gather = runTool(temp.path(), "gather convert '" + study.string() + "'" + flags);
  EXPECT_EQ(gather.exitStatus, 1);
  // Jobs are numbered by their place in the plan, from 1: the awkward name is job 1, as a blank
  // sorts before "2", and Scenario2-0 is job 2.
  EXPECT_EQ(gather.errors, "job 2 failed (exit status 1): " + study.string() + "/Scenario2-0.txt\n"
                           "gathered 4 jobs: 3 finished, 1 failed, 0 missing\n");
  std::map<std::string, std::string> gathered = filesUnder(study);
  gathered["out.put"] = readFile(temp.file("out.put"));
  EXPECT_EQ(gathered, expected);

  // A job that never ran is named; what the others wrote is still gathered.
  fs::remove_all(study / "Scenario2-1 output" / "job");
  const ToolRun missing = runTool(temp.path(), "gather convert '" + study.string() + "'" + flags);
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_NE(missing.errors.find("job 3 did not run: " + study.string() + "/Scenario2-1.txt\n"), std::string::npos);
  EXPECT_NE(missing.errors.find("gathered 4 jobs: 2 finished, 1 failed, 1 missing\n"), std::string::npos);
}

TEST(Sweep, PlansRefuseWhatAJobCannotRun) {
  TempFolder temp;
  fs::create_directories(temp.path() / "empty");
  writeFile(temp.file("a.xml"), "<xml/>");
  // Each case must fail before anything is printed. The console text is what a user saves as the
  // job list, so a refusal has to leave it empty and speak on the error stream only.
  const struct {
    std::string arguments;
    std::string error;
  } cases[] = {
      {"plan convert empty", "manetstat plan: no .txt scenarios in " + temp.path().string() + "/empty\n"},
      {"plan static missing.txt", "manetstat plan: no scenario file missing.txt\n"},
      {"plan convert a.xml", "manetstat plan: OPNET exports need --area X Y (a job cannot ask for it)\n"},
      {"plan summarise .", "manetstat plan: give convert or static and its arguments, as for a run on one machine\n"},
      {"gather convert empty", "manetstat gather: no .txt scenarios in " + temp.path().string() + "/empty\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runTool(temp.path(), c.arguments);
    EXPECT_EQ(run.exitStatus, 1) << c.arguments;
    EXPECT_EQ(run.errors, c.error) << c.arguments;
    EXPECT_EQ(run.console, "") << c.arguments;
  }
}

TEST(Sweep, ANameAJobCannotCarryIsRefusedAndNamed) {
  for (const std::string name : {"x\ntouch PWNED;#.txt", "x\r.txt", "a\\b.txt"}) {
    // A fresh folder for each name, so that a refusal can only come from the name under test.
    TempFolder temp;
    const fs::path study = temp.path() / "study";
    fs::create_directories(study);
    writeFile((study / name).string(), kTwoNodeScript);
    // A second scenario with an ordinary name: one bad name refuses the whole plan, with no
    // shortened list for the rest.
    writeFile((study / "Scenario2-1.txt").string(), kTwoNodeScript);
    const ToolRun plan = runTool(temp.path(), "plan convert study");
    EXPECT_EQ(plan.exitStatus, 1);
    EXPECT_EQ(plan.console, "");
    // The message shows a line break as two visible characters, so it stays on one line: "x\r.txt"
    // appears as x, backslash, r, .txt. Replacing the first match is enough, as no name here holds
    // the same break twice; the backslash name is shown unchanged.
    std::string shown = name;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\n", "\\n"}, {"\r", "\\r"}}) {
      const size_t at = shown.find(from);
      if (at != std::string::npos) shown.replace(at, 1, to);
    }
    EXPECT_EQ(plan.errors, "manetstat plan: a scenario name holds a line break, another control character or a "
                           "backslash (a folder separator to this tool), which a job cannot carry; rename it: " +
                               study.string() + "/" + shown + "\n");
  }
}

TEST(Sweep, EveryPlannedLineRunsOnlyItsOwnJobWhateverTheName) {
  TempFolder temp;
  const fs::path study = temp.path() / "study";
  fs::create_directories(study);
  // Names made of what shells, flag parsers and wildcards read specially; seeded, so a failure repeats.
  const std::vector<std::string> pieces = {"$(touch PWN)", "`touch PWN`", "'; touch PWN; '", "\"", "-", "--x",
                                           " ", ";", "|", "&", "*", "?", "~", "!", "$HOME", "[a]", "%", "a"};
  std::srand(7);
  std::vector<std::string> names;
  for (int k = 0; k < 24; ++k) {
    // Every third name starts with a dash and so looks like a flag to whatever reads the line.
    std::string name = k % 3 == 0 ? "-" : "";
    for (int piece = 0; piece < 4; ++piece) name += pieces[static_cast<size_t>(std::rand()) % pieces.size()];
    // The number keeps the names distinct: no piece ends in a digit, so the digits before .txt are
    // exactly k.
    name += std::to_string(k) + ".txt";
    if (std::find(name.begin(), name.end(), '/') != name.end()) continue;
    names.push_back(name);
    writeFile((study / name).string(), kTwoNodeScript);
  }
  const ToolRun plan = runTool(temp.path(), "plan convert study --range 150");
  ASSERT_EQ(plan.exitStatus, 0) << plan.errors;
  std::istringstream lines(plan.console);
  size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // Each line is run alone and by sh, not bash, so it may neither lean on an earlier line nor
    // use bash's own syntax.
    writeFile(temp.file("job.sh"), line + "\n");
    EXPECT_EQ(std::system(("cd '" + temp.path().string() + "' && /bin/sh job.sh >/dev/null 2>&1").c_str()), 0) << line;
  }
  // A name that split its line in two would raise this count.
  EXPECT_EQ(count, names.size());
  // Each job made its own folder and ran the conversion there; nothing else appeared anywhere.
  std::vector<std::string> made;
  for (const auto& entry : fs::recursive_directory_iterator(temp.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name, "PWN") << entry.path();  // what an injected command would make
    // Only folders directly in the study are collected. The loop below finds one for each name, so
    // equal sizes at the end leave no room for an extra folder.
    if (entry.is_directory() && entry.path().parent_path() == study) made.push_back(name);
  }
  for (const std::string& name : names) {
    // Dropping the last 4 characters takes off ".txt"; the scenario's folder is the rest followed
    // by " output".
    const fs::path job = study / (name.substr(0, name.size() - 4) + " output") / "job";
    EXPECT_EQ(readFile((job / "exit_status").string()), "0\n") << name;
    EXPECT_TRUE(fs::exists(job.parent_path() / (name.substr(0, name.size() - 4) + "_out.txt"))) << name;
  }
  EXPECT_EQ(made.size(), names.size());
}

TEST(Sweep, OnlyPlansOneScenarioAndGatherTellsStaleAndLoglessJobsApart) {
  TempFolder temp;
  const fs::path study = temp.path() / "study";
  fs::create_directories(study);
  writeFile((study / "Scenario2-1.txt").string(), kTwoNodeScript);
  writeFile((study / "Scenario2-2.txt").string(), kTwoNodeScript);
  const ToolRun only = runTool(temp.path(), "plan convert study --only Scenario2-2.txt");
  ASSERT_EQ(only.exitStatus, 0) << only.errors;
  EXPECT_EQ(std::count(only.console.begin(), only.console.end(), '\n'), 1);
  EXPECT_NE(only.console.find("--only Scenario2-2.txt --jobs 1"), std::string::npos) << only.console;
  // The old status is removed before the job starts, so a job killed midway cannot be taken for
  // finished on the strength of an earlier run.
  EXPECT_NE(only.console.find("&& rm -f exit_status || exit 1;"), std::string::npos) << only.console;

  const ToolRun plan = runTool(temp.path(), "plan convert study");
  writeFile(temp.file("jobs.txt"), plan.console);
  ASSERT_EQ(std::system(("cd '" + temp.path().string() + "' && bash jobs.txt >/dev/null 2>&1").c_str()), 0);
  // A clean gather first, so the failures below come from the two changes made after it.
  ASSERT_EQ(runTool(temp.path(), "gather convert study").exitStatus, 0);

  // Job 1 was started again and killed: its status is older than its run log. Job 2 lost its log.
  const fs::path first = study / "Scenario2-1 output" / "job";
  // The time is set relative to the log's own, a full hour earlier, so neither the clock nor
  // coarse file times can blur which is older.
  fs::last_write_time(first / "exit_status", fs::last_write_time(first / "out.put") - std::chrono::hours(1));
  fs::remove(study / "Scenario2-2 output" / "job" / "out.put");
  const ToolRun gather = runTool(temp.path(), "gather convert study");
  EXPECT_EQ(gather.exitStatus, 1);
  // A stale status counts as missing, not failed; a status of 0 without its log counts as failed.
  // Hence 0 + 1 + 1 for 2 jobs.
  EXPECT_EQ(gather.errors, "job 1 did not finish: " + study.string() + "/Scenario2-1.txt\n"
                           "job 2 failed (exit status 0, no run log): " + study.string() + "/Scenario2-2.txt\n"
                           "gathered 2 jobs: 0 finished, 1 failed, 1 missing\n");
}

TEST(Sweep, JobsOfARunWithOutputPutTheirFoldersThere) {
  TempFolder temp;
  const fs::path study = temp.path() / "study";
  fs::create_directories(study);
  writeFile((study / "Scenario2-1.txt").string(), kTwoNodeScript);
  const ToolRun plan = runTool(temp.path(), "plan convert study --analyse --output res --log sweep.log");
  ASSERT_EQ(plan.exitStatus, 0) << plan.errors;
  const std::string results = (temp.path() / "res").string();
  // The relative "res" is written out as a full path, because a job works in a folder of its own,
  // where "res" would mean another place. The blank in "Scenario2-1 output" is why it is quoted.
  EXPECT_NE(plan.console.find("mkdir -p '" + results + "/Scenario2-1 output/job'"), std::string::npos) << plan.console;
  EXPECT_NE(plan.console.find("--output " + results), std::string::npos) << plan.console;
  EXPECT_EQ(plan.console.find("--log"), std::string::npos) << plan.console;  // each job keeps its own run log
  writeFile(temp.file("jobs.txt"), plan.console);
  ASSERT_EQ(std::system(("cd '" + temp.path().string() + "' && bash jobs.txt >/dev/null 2>&1").c_str()), 0);
  EXPECT_TRUE(fs::exists(temp.path() / "res" / "Scenario2-1 output" / "samples.csv"));
  // Gather takes the same arguments as plan, and here --log does count: it names the file the
  // jobs' logs are gathered into.
  const ToolRun gather = runTool(temp.path(), "gather convert study --analyse --output res --log sweep.log");
  EXPECT_EQ(gather.exitStatus, 0) << gather.errors;
  EXPECT_NE(readFile(temp.file("sweep.log")).find("Statistics for"), std::string::npos);
  // The study still holds its one scenario and nothing else: with --output the jobs add nothing
  // beside the inputs.
  EXPECT_EQ(std::vector<std::string>({"Scenario2-1.txt"}).size(),
            static_cast<size_t>(std::distance(fs::directory_iterator(study), fs::directory_iterator())));
}
