// Running independent tasks of one computation on both cores.
#pragma once

#include <functional>

// Calls task(0), ..., task(count - 1), each exactly once, on the calling thread and, when
// parallel, one more thread; tasks are taken in index order, so put the longest first. Each task
// must write only its own results, which keeps the outcome independent of the interleaving.
void runTasks(int count, const std::function<void(int)>& task, bool parallel);
