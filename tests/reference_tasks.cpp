// Two workers pulling task numbers from one counter.
#include "reference_tasks.h"

#include <atomic>
#include <thread>

void runTasks(int count, const std::function<void(int)>& task, bool parallel) {
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int k = next++; k < count; k = next++) task(k);
  };
  if (!parallel) {
    work();
    return;
  }
  std::thread helper(work);
  work();
  helper.join();
}
