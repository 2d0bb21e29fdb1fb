// A study: the figures of many analysed scenarios against the study's factors. Each scenario's
// factors come from its name (a template such as "Scenario{nodes}-{replicate}") or from a
// manifest (a "scenario" column and one column per factor); per scenario and range a per-sample
// figure is its mean over the samples from --from to --to where it is defined, a per-scenario
// figure is taken as it is; then per group of equal factors (the replicate aside) and range:
// mean, sd, count and ci95, in "<folder>/study/study.csv":
//
//   <factor columns>,range,source,figure,mean,sd,count,ci95
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/run_context.h"

struct StudySettings {
  std::string folder;        // where the scenarios lie (the first of folders), and the study goes
  std::vector<std::string> folders;  // every folder given: each a run's scenarios or its results
  std::string template_;     // --factors, or
  std::string manifest;      // --manifest
  std::optional<double> from, to;  // seconds, both included
  bool allowMissing = false;
  std::string outputRoot;    // --output: the scenarios' results lie there, and so does the study
};

// The names of a template's fields, in order; "{name}" marks one. Empty optional (why in problem)
// for a template without a field or with an unclosed brace.
std::optional<std::vector<std::string>> templateFields(const std::string& pattern, std::string& problem);

// The field values of name under the template; empty optional when it does not match.
std::optional<std::vector<std::string>> matchTemplate(const std::string& pattern, const std::string& name);

// Writes the study; errors go to the console (standard error) and the run log. Failed when no
// table was written, or when a scenario was left out and allowMissing is false.
Outcome runStudy(RunContext& context, const StudySettings& settings);
