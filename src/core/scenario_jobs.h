// The scenarios of one folder run as concurrent jobs, with a run log that reads as if they had run
// one after another.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/run_context.h"

// Runs one scenario (by its index in names) with the context it is given: the run's own, or a
// job's, whose run log and console are kept until the scenario's turn comes.
using ScenarioRun = std::function<Outcome(RunContext& context, size_t index)>;

// Runs every scenario of names through run, context.jobs at a time. With one job each scenario
// runs on context itself, its lines flushed as they come. With several, each job has its own
// context sharing context.files (which must then be safe to use from several threads) and a
// share of context.threads; a scenario's run log and console text are written as one block once
// it and every scenario before it have finished, so the run log, the console, the tally and the
// failure kept are those of a one-job run. Failed when any scenario failed. What a job throws is
// rethrown at its turn, after the jobs running then have finished.
Outcome runScenarioJobs(RunContext& context, const std::vector<std::string>& names, const ScenarioRun& run);
