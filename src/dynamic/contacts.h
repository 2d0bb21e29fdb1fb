// Contact plans and events from a run's link periods, for the simulators and routers that take
// them, and each sample's links for graph libraries:
//
//   one     The ONE's external events: "<time> CONN <a> <b> up|down" in time order, nodes by
//           their index (0 up); a link still up at the last sample has no down line
//   ion     ION's contact plan: "a contact +<start> +<end> <from> <to> <rate>" both ways and
//           "a range +<start> +<end> <a> <b> <owlt>" with the smaller number first, nodes by
//           index + 1, whole seconds (starts rounded down, ends up); a link still up at the last
//           sample ends at its up time plus its duration, and a contact never ends where it starts;
//           a pair's contacts that overlap or touch once rounded are one; the rate and the light
//           time whole numbers (the rate rounded, the light time up), as ionadmin reads them
//   hdtn    HDTN's JSON contact plan: {"contacts": [...]}, each contact with "contact" (its number
//           from 0), "source", "dest", "startTime", "endTime", "rateBitsPerSec" and "owlt", whole
//           numbers all: ION's contacts in ION's order, the rate in bits, the light time rounded up
//   edges   range,second,i,j,id_i,id_j,metres: each sample's links
//
// Beside them, "node,id": each node's index and its own id.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/timing.h"
#include "dynamic/link_durations.h"

enum class ContactFormat { One, Ion, Hdtn, Edges };

struct ContactSettings {
  double rate = 125000;  // bytes per second (ION, HDTN)
  double owlt = 1;       // one-way light time in seconds (ION, HDTN)
};

// A link period in the scenario's seconds.
struct ContactPeriod {
  int i = 0, j = 0;
  double up = 0;
  std::optional<double> down;  // none while still up at the last sample
  double duration = 0;
};
std::vector<ContactPeriod> contactPeriods(const LinkPeriods& periods, const SampleClock& clock);

// How a format's file is written from the run's link periods.
using ContactWriter = void (*)(std::ostream& out, const std::vector<ContactPeriod>& periods, const ContactSettings& settings);

// A format: its --contacts and --format word, the file a run's folder holds for it, and its writer
// (none for edges, which are written sample by sample). A new format is a value of ContactFormat,
// a writer and a row of contactFormatTable().
struct ContactFormatRow {
  ContactFormat format;
  const char* word;
  const char* fileName;
  ContactWriter write;
  const char* what;  // in the help: "one (The ONE's external events)"
  bool hasRate;      // a plan with the contacts' rate and light time (--rate, --owlt)
};
const std::vector<ContactFormatRow>& contactFormatTable();
const ContactFormatRow& contactFormatRow(ContactFormat format);

// The --format words, and the format of one; empty for another word.
const std::vector<std::string>& contactFormatWords();
std::optional<ContactFormat> contactFormatOf(const std::string& word);
// The words as the help lists them ("one, ion, hdtn or edges"); with what each is; only those of
// plans with a rate ("ion or hdtn").
std::string contactFormatList(bool withWhat = false, bool withRateOnly = false);

// The file a run's folder holds for a format ("contacts_one.txt", ...; the ids in "contacts_ids.csv").
inline const char* contactFileName(ContactFormat format) { return contactFormatRow(format).fileName; }
inline constexpr const char* kEdgesColumns = "range,second,i,j,id_i,id_j,metres";

// The events or the plan of the periods.
void writeOneEvents(std::ostream& out, const std::vector<ContactPeriod>& periods, const ContactSettings& settings = {});
void writeIonPlan(std::ostream& out, const std::vector<ContactPeriod>& periods, const ContactSettings& settings);
void writeHdtnPlan(std::ostream& out, const std::vector<ContactPeriod>& periods, const ContactSettings& settings);
// "node,id", a row per node.
void writeContactIds(std::ostream& out, const std::vector<std::string>& ids);
