// A sweep run as separate jobs: the job list, each job in its own folder, and the gathered run
// log; every file as a run of the whole folder on one machine writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Every file under folder but the jobs' own folders, by path.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    if (entry.is_regular_file() && path.find("/job/") == std::string::npos) files[path] = readFile(path);
  }
  return files;
}

void removeOutputs(const fs::path& study) {
  for (const auto& entry : fs::directory_iterator(study)) {
    if (entry.is_directory()) fs::remove_all(entry.path());
  }
}

}  // namespace

TEST(Sweep, JobsRunOneByOneAndGatheredWriteWhatOneRunWrites) {
  TempFolder temp;
  const fs::path study = temp.path() / "study";
  fs::create_directories(study);
  // A name a shell would take apart: the job list must pass it as one word, and run nothing in it.
  const std::string awkward = "Scenario 'q' $(touch injected).txt";
  writeFile((study / awkward).string(), kTwoNodeScript);
  writeFile((study / "Scenario2-0.txt").string(), "no nodes here\n");
  writeFile((study / "Scenario2-1.txt").string(), std::string(kTwoNodeScript) + "$ns_ at 1 \"$node_(0) setdest 300 0 50\"\n");
  writeFile((study / "Scenario2-2.txt").string(), std::string(kTwoNodeScript) + "$ns_ at 3 \"$node_(1) setdest 0 0 40\"\n");
  const std::string flags = " --range 150,250 --analyse --interval 2";

  const ToolRun local = runTool(temp.path(), "convert '" + study.string() + "'" + flags + " --jobs 1");
  ASSERT_EQ(local.exitStatus, 1) << local.errors;
  std::map<std::string, std::string> expected = filesUnder(study);
  expected["out.put"] = readFile(temp.file("out.put"));
  removeOutputs(study);
  fs::remove(temp.file("out.put"));

  const ToolRun plan = runTool(temp.path(), "plan convert '" + study.string() + "'" + flags);
  ASSERT_EQ(plan.exitStatus, 0) << plan.errors;
  writeFile(temp.file("jobs.txt"), plan.console);
  // One line per scenario, in the order of the folder run; the awkward name quoted as one word.
  size_t at = 0;
  for (const char* only : {"--only 'Scenario '\\''q'\\'' $(touch injected).txt' ", "--only Scenario2-0.txt ",
                           "--only Scenario2-1.txt ", "--only Scenario2-2.txt "}) {
    at = plan.console.find(only, at);
    ASSERT_NE(at, std::string::npos) << only << "\n" << plan.console;
  }
  EXPECT_EQ(std::count(plan.console.begin(), plan.console.end(), '\n'), 4);
  EXPECT_NE(plan.console.find("--jobs 1"), std::string::npos);

  std::system(("cd '" + temp.path().string() + "' && bash jobs.txt >/dev/null 2>&1").c_str());
  EXPECT_FALSE(fs::exists(temp.path() / "injected"));
  EXPECT_FALSE(fs::exists(study / "injected"));

  const ToolRun gather = runTool(temp.path(), "gather convert '" + study.string() + "'" + flags);
  EXPECT_EQ(gather.exitStatus, 1);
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
