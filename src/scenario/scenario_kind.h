// The kinds of scenario the tool reads, as one table: each kind's --kind word, its extensions, how
// a file of a shared extension is told apart by its content, its reader and placement reader, the
// files read beside it, and what the help says of it. Nothing else names a kind's properties:
// adding an input kind is its reader and one row here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/run_context.h"
#include "platform/filesystem.h"
#include "scenario/placement_readers.h"
#include "scenario/reading_options.h"
#include "scenario/scenario_reading.h"

enum class ScenarioKind {
  Ns2,         // ".txt": an ns-2 movement script
  Opnet,       // ".xml": an OPNET export with its trajectory files
  Core,        // ".imn": a CORE setup file with its ".scen" trajectory beside it
  CoreXml,     // ".xml" whose root element is "scenario": a CORE 7 scenario and its ns2script file
  Csv,         // ".csv" (or ".csv.gz"): a table of time, id, x, y
  One,         // ".txt" whose first line is six or eight numbers: The ONE's external movement
  BonnMotion,  // ".movements.gz": BonnMotion's waypoints, with "<name>.params" beside
  Fcd,         // ".xml" (or ".xml.gz") whose root element is "fcd-export": SUMO's FCD output
};

using ScenarioReader = std::optional<ScenarioReading> (*)(RunContext&, const filenames::ScenarioFiles&, const ReadingOptions&);
using PlacementReader = std::optional<StaticPlacement> (*)(RunContext&, const filenames::ScenarioFiles&,
                                                           const ReadingOptions&);

struct KindInfo {
  ScenarioKind kind;
  const char* word;   // --kind; "" for a kind a folder scan finds under another's word
  const char* alias;  // another --kind word for runs ("xml"); "" without
  std::vector<std::string> extensions;  // the first is the one a folder is scanned for
  const char* scannedFor;  // for messages: "ns-2 scenario (.txt)"
  const char* help;        // what --kind's help says of it
  // Whether the file at path, of a shared extension, is of this kind (its first line, its root
  // element); null: the kind of its extension when no other claims the file.
  bool (*claims)(platform::FileSystem& files, const std::string& path);
  ScenarioReader read;
  PlacementReader place;
  std::vector<std::string> companions;  // suffixes of the files read beside it (ScenarioFiles::companion)
  const char* required;  // the companion it cannot be read without; "" when none is
  bool needsArea;        // states no area: a run gives --area or is asked for it
  bool reported;    // reports positions at times (with presence): exact timing only
  bool summarised;  // a summary's --kind word
};

const std::vector<KindInfo>& kindTable();
const KindInfo& kindInfo(ScenarioKind kind);

// Kinds whose input reports positions at times (with presence): converted in exact timing only.
bool isReportedKind(ScenarioKind kind);

// A scenario file's extension, two words where a kind's has two (".csv.gz", ".movements.gz",
// ".xml.gz"), else its last.
std::string scenarioExtensionOf(const std::string& path);

// The extension of the kind's scenario files.
std::string extensionOf(ScenarioKind kind);

// What a scan for the kind looks for, for messages: "ns-2 scenario (.txt)".
std::string scannedFor(ScenarioKind kind);

// The kind of the file at path: of its extension, told apart by content where kinds share one.
// Empty optional for any other extension.
std::optional<ScenarioKind> kindOf(platform::FileSystem& files, const std::string& path);

// The kind an extension names when no content says otherwise (".xml" finds OPNET exports and
// CORE XML scenarios alike, ".txt" ns-2 scripts and ONE files). Empty optional otherwise.
std::optional<ScenarioKind> kindOfExtension(const std::string& extension);
// Whether files of extension may be of another kind than the extension's, told by their content.
bool sharesExtension(const std::string& extension);

// The kind a flag run's --kind word names.
std::optional<ScenarioKind> kindOfWord(const std::string& word);

// The --kind words: of runs, or of summaries; the first is the default.
std::vector<std::string> kindWords(bool summaries);

// --kind's help: every word and what it finds.
std::string kindHelp();
