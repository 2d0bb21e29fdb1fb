// Scenario jobs: blocks in scenario order whatever order the jobs finish in, the first failure in
// that order, summed tallies, shared threads, and what a job throws.
#include "core/scenario_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/run_log.h"
#include "platform/memory_file_system.h"

namespace {

struct LoggedContext {
  platform::MemoryFileSystem files;
  std::istringstream input;
  std::ostringstream console;
  RunContext context{files, input, console};
  std::ostringstream* log = nullptr;

  LoggedContext(unsigned jobs, unsigned threads) {
    auto stream = std::make_unique<std::ostringstream>();
    log = stream.get();
    context.runLog.attach(std::move(stream));
    context.jobs = jobs;
    context.threads = threads;
  }
};

// Waits (at most a few seconds) until count reaches at least target.
void waitFor(const std::atomic<int>& count, int target) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (count.load() < target && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

}  // namespace

TEST(ScenarioJobs, BlocksComeInScenarioOrderWhateverOrderTheJobsFinishIn) {
  const std::vector<std::string> names{"a", "b", "c", "d"};
  for (unsigned jobs : {1u, 3u}) {
    LoggedContext run(jobs, 6);
    std::atomic<int> finished{0};
    std::vector<unsigned> threadsSeen(names.size());
    const Outcome outcome = runScenarioJobs(run.context, names, [&](RunContext& job, size_t index) {
      job.runLog << "start " << names[index] << "\n";
      if (index == 0 && jobs > 1) waitFor(finished, 2);  // b and c finish first
      job.console << "[" << names[index] << "]";
      job.runLog << "end " << names[index] << "\n";
      threadsSeen[index] = job.threads;
      ++job.tally.converted;
      ++finished;
      if (index == 2) logFailure(job, "c failed\n");
      if (index == 1) logFailure(job, "b failed\n");
      return index == 1 || index == 2 ? Outcome::Failed : Outcome::Completed;
    });
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_EQ(run.log->str(), "start a\nend a\nstart b\nend b\nb failed\nstart c\nend c\nc failed\nstart d\nend d\n") << jobs;
    EXPECT_EQ(run.console.str(), "[a][b][c][d]");
    EXPECT_EQ(run.context.failure, "b failed\n");
    EXPECT_EQ(run.context.tally.converted, 4);
    // Three jobs share six threads: two each; one job runs on the run's own context.
    EXPECT_EQ(threadsSeen, std::vector<unsigned>(4, jobs == 1 ? 6 : 2));
  }
}

TEST(ScenarioJobs, WhatAJobThrowsComesAtItsTurnAfterTheEarlierBlocks) {
  const std::vector<std::string> names{"a", "b", "c"};
  for (unsigned jobs : {1u, 2u}) {
    LoggedContext run(jobs, 2);
    EXPECT_THROW(runScenarioJobs(run.context, names,
                                 [&](RunContext& job, size_t index) {
                                   job.runLog << "scenario " << names[index] << "\n";
                                   if (index == 1) throw std::runtime_error("bad");
                                   return Outcome::Completed;
                                 }),
                 std::runtime_error);
    // What b wrote before it threw stays, as in a one-job run; c's block never comes.
    EXPECT_EQ(run.log->str(), "scenario a\nscenario b\n") << jobs;
  }
}
