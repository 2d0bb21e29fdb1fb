// A pool of job threads taking scenarios in order, and the main thread writing their blocks.
#include "core/scenario_jobs.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/interrupt.h"

namespace {

// What one scenario left for its turn.
struct JobResult {
  // Set under the mutex once the other fields are in place; the main thread waits for it before
  // reading the slot.
  bool done = false;
  Outcome outcome = Outcome::Completed;
  std::string log;
  std::string console;
  std::string failure;
  bool failureOnFile = false;
  RunTally tally;
  std::exception_ptr thrown;
};

// Runs one scenario on a context of its own and keeps what it wrote.
void runJob(RunContext& shared, unsigned threads, const ScenarioRun& run, size_t index, JobResult& result) {
  std::istringstream noInput;
  std::ostringstream console;
  RunContext job(shared.files, noInput, console, shared.programs);
  auto log = std::make_unique<std::ostringstream>();
  // This reference stays valid after the move: job.runLog owns the stream from the next line on,
  // and job lives until the text has been read.
  std::ostringstream& logText = *log;
  job.runLog.attach(std::move(log));
  // A nested runScenarioJobs on this context therefore runs one by one instead of starting another
  // pool.
  job.jobs = 1;
  job.threads = threads;
  job.recordBudget = shared.recordBudget;
  job.clearsScreen = shared.clearsScreen;
  try {
    result.outcome = run(job, index);
  } catch (...) {
    // An exception that left the thread's function would end the process, so it is carried as a
    // value. What the scenario wrote before throwing is still collected below.
    result.thrown = std::current_exception();
  }
  result.log = logText.str();
  result.console = console.str();
  result.failure = job.failure;
  result.failureOnFile = job.failureOnFile;
  result.tally = job.tally;
}

Outcome runOneByOne(RunContext& context, const std::vector<std::string>& names, const ScenarioRun& run) {
  Outcome outcome = Outcome::Completed;
  for (size_t index = 0; index < names.size(); ++index) {
    context.progress.scenario(static_cast<int>(index) + 1, static_cast<int>(names.size()), names[index]);
    outcome = worstOf(outcome, run(context, index));
  }
  return outcome;
}

// The block of one finished scenario, written into the run's own context.
Outcome takeResult(RunContext& context, JobResult& result) {
  context.runLog << result.log << std::flush;
  context.console << result.console << std::flush;
  // Results are taken in index order, so the failure kept is that of the lowest failing index,
  // whichever job finished first.
  if (context.failure.empty()) {
    context.failure = result.failure;
    context.failureOnFile = result.failureOnFile;
  }
  context.tally += result.tally;
  return result.outcome;
}

}  // namespace

Outcome runScenarioJobs(RunContext& context, const std::vector<std::string>& names, const ScenarioRun& run) {
  // Without names this is 0, and the one-by-one path returns Completed at once.
  const size_t jobs = std::min<size_t>(context.jobs, names.size());
  if (jobs <= 1) return runOneByOne(context, names, run);
  // Six threads over three jobs give two each; two threads over three jobs divide to 0, which is
  // raised to 1.
  const unsigned threads = std::max(1u, context.threads / static_cast<unsigned>(jobs));
  // Sized before a thread starts, so the slots never move while jobs store into them.
  std::vector<JobResult> results(names.size());
  std::mutex mutex;
  std::condition_variable finished;
  size_t nextIndex = 0;
  bool stopping = false;
  const auto work = [&] {
    for (;;) {
      size_t index = 0;
      {
        const std::lock_guard<std::mutex> lock(mutex);
        if (stopping || nextIndex == names.size()) return;
        index = nextIndex++;
      }
      // Filled without the lock, so scenarios run side by side and the mutex is held just for the
      // move into the slot.
      JobResult result;
      runJob(context, threads, run, index, result);
      const std::lock_guard<std::mutex> lock(mutex);
      results[index] = std::move(result);
      // The move copies the local result's done, still false, so the flag has to be set after it.
      results[index].done = true;
      finished.notify_all();
    }
  };
  std::vector<std::thread> pool;
  // Read here on the calling thread, then handed to each pool thread, which has its own stop
  // setting.
  const std::atomic<bool>* stop = platform::stopOfThisThread();
  for (size_t k = 0; k < jobs; ++k) {
    pool.emplace_back([&work, stop] {
      const platform::StopScope scope(stop);
      work();
    });
  }
  Outcome outcome = Outcome::Completed;
  std::exception_ptr thrown;
  for (size_t index = 0; index < names.size() && !thrown; ++index) {
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate covers a job that finished before this wait began, whose notification has
    // already passed.
    finished.wait(lock, [&] { return results[index].done; });
    lock.unlock();
    context.progress.scenario(static_cast<int>(index) + 1, static_cast<int>(names.size()), names[index]);
    outcome = worstOf(outcome, takeResult(context, results[index]));
    thrown = results[index].thrown;
    if (thrown) {
      const std::lock_guard<std::mutex> stop(mutex);
      // Jobs take no new index from here on, but those running finish their scenarios.
      stopping = true;
    }
  }
  // Joined before the rethrow: the threads use this function's locals, and destroying a joinable
  // thread ends the process.
  for (std::thread& thread : pool) thread.join();
  if (thrown) std::rethrow_exception(thrown);
  return outcome;
}
