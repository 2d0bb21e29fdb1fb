// The kinds of scenario the tool reads, and the one place that tells them apart: by a file's
// extension, by the root element of an ".xml" file, by a command file's extension word or by a
// flag run's --kind word.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"

enum class ScenarioKind {
  Ns2,      // ".txt": an ns-2 movement script
  Opnet,    // ".xml": an OPNET export with its trajectory files
  Core,     // ".imn": a CORE setup file with its ".scen" trajectory beside it
  CoreXml,  // ".xml" whose root element is "scenario": a CORE 7 scenario and its ns2script file
  Csv,         // ".csv" (or ".csv.gz"): a table of time, id, x, y
  One,         // ".txt" whose first line is six numbers: The ONE's external movement
  BonnMotion,  // ".movements.gz": BonnMotion's waypoints, with "<name>.params" beside
  Fcd,         // ".xml" (or ".xml.gz") whose root element is "fcd-export": SUMO's FCD output
};

// Kinds whose input reports positions at times (with presence): converted in exact timing only.
bool isReportedKind(ScenarioKind kind);

// A scenario file's extension, two words where a kind's has two (".csv.gz", ".movements.gz",
// ".xml.gz"), else its last.
std::string scenarioExtensionOf(const std::string& path);

// The extension of the kind's scenario files.
std::string extensionOf(ScenarioKind kind);

// What a scan for the kind looks for, for messages: "ns-2 scenario (.txt)".
std::string scannedFor(ScenarioKind kind);

// The kind of the file at path, by its extension; an ".xml" file is a CORE XML scenario when its
// root element is "scenario", else an OPNET export. Empty optional for any other extension.
std::optional<ScenarioKind> kindOf(platform::FileSystem& files, const std::string& path);

// The kind a command file's extension word names (".txt", ".xml", ".imn"): what a folder is
// scanned for (".xml" finds OPNET exports and CORE XML scenarios alike). Empty optional otherwise.
std::optional<ScenarioKind> kindOfExtension(const std::string& extension);

// The kind a flag run's --kind word names: ns2, opnet or xml (both ".xml"), core, csv, one,
// bonnmotion, fcd (".xml", told apart by content).
std::optional<ScenarioKind> kindOfWord(const std::string& word);

// The --kind words: of runs (every word above), or of summaries (ns2, opnet, core); the first is
// the default.
std::vector<std::string> kindWords(bool summaries);
