// The two analyses: of every sample of a trace, and of the initial placement.
#pragma once

#include <string>

enum class AnalysisType { Dynamic, Static };

// A command file's kind word: "Dynamic", else the static analysis.
inline AnalysisType analysisOfCommandWord(const std::string& word) {
  return word == "Dynamic" ? AnalysisType::Dynamic : AnalysisType::Static;
}

// The word of a summary's tidy table: "dynamic" or "static".
inline const char* analysisWord(AnalysisType type) { return type == AnalysisType::Dynamic ? "dynamic" : "static"; }
