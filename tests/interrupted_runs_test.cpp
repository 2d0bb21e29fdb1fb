// Runs that stop half way, killed or out of room: a statistics file is complete or absent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A trace of nodes walking along parallel lines for seconds steps, in "run output/".
void writeWalkingTrace(const TempFolder& folder, int nodes, int seconds) {
  fs::create_directories(folder.path() / "run output");
  std::string text = "run.txt\n" + std::to_string(nodes) + " 1 250 1000 1000 0\n";
  for (int node = 0; node < nodes; ++node) {
    for (int step = 1; step <= seconds; ++step) {
      text += std::to_string(node) + " " + std::to_string(step) + " " + std::to_string((step * 7 + node * 13) % 1000) +
              " " + std::to_string(node * 1000 / nodes) + "\n";
    }
    text += "Node " + std::to_string(node) + " has reached its destination.\n\n";
  }
  writeFile(folder.file("run output/run_out.txt"), text + "#\n" + std::to_string(seconds));
  writeFile(folder.file("command.txt"), "2\nrun output/run_out.txt\n0 false\n");
}

const char* const kStatistics[] = {"average_neighbours.txt", "most_neighbours.txt", "links.txt",
                                   "clustering_coefficient.txt", "surface_graph.txt", "predictability.txt"};

void writePreviousStatistics(const TempFolder& folder) {
  for (const char* name : kStatistics) writeFile(folder.file(std::string("run output/") + name), "previous\n");
}

}  // namespace

TEST(InterruptedRuns, AWriteThatFailsHalfWayLeavesThePreviousFiles) {
  TempFolder folder;
  writeWalkingTrace(folder, 30, 200);
  writePreviousStatistics(folder);
  // Files may grow to 8 blocks of 512 bytes; a write past that fails instead of stopping the run.
  const std::string command = "cd '" + folder.path().string() + "' && ulimit -f 8 && trap '' XFSZ && '" MANETSTAT_BINARY
                              "' command.txt >/dev/null 2>&1";
  const int status = std::system(("sh -c \"" + command + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(readFile(folder.file("out.put")).find("Unable to write the statistics files in:\nrun output/\n"),
            std::string::npos);
  for (const char* name : kStatistics) {
    EXPECT_EQ(readFile(folder.file(std::string("run output/") + name)), "previous\n") << name;
    EXPECT_FALSE(fs::exists(folder.path() / "run output" / (std::string(name) + ".tmp"))) << name;
  }
}

TEST(InterruptedRuns, AKilledAnalysisLeavesNoFileCutShort) {
  TempFolder folder;
  writeWalkingTrace(folder, 300, 300);  // several seconds of work
  writePreviousStatistics(folder);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(127);
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 1);
    ::dup2(devnull, 2);
    ::execl(MANETSTAT_BINARY, MANETSTAT_BINARY, "command.txt", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Kill it once it is replaying (its run log says so), before it can have finished.
  const auto started = std::chrono::steady_clock::now();
  while (readFile(folder.file("out.put")).find("Creating statistics") == std::string::npos &&
         std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the analysis ended before it was killed";
  for (const char* name : kStatistics) {
    EXPECT_EQ(readFile(folder.file(std::string("run output/") + name)), "previous\n") << name;
  }
  EXPECT_TRUE(fs::exists(folder.path() / "run output/links.txt.tmp"));  // what it was writing
}
