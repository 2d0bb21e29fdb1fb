// Recorded contacts: traces that give who met whom and when, with no positions. Four forms, each a
// row of contactFormTable():
//
//   tij          t i j [more]          i and j in contact during the step of seconds that ends at t
//   intervals    a b start end [more]  a saw b from start to end (start == end: one sighting); each
//                                      direction its own line
//   one-events   t CONN a b up|down    a pair is up while more ups than downs of it are open; an up
//                                      and a down at one time are a contact of one instant
//   contact-csv  a CSV whose header names a,b,start,end or time,a,b (time as t in tij)
//
// Fields are blank- or tab-separated (commas in contact-csv). Ids are words, numbered in the
// order they first appear. A line naming one id twice is skipped and counted; so is a line that
// repeats one before it.
#pragma once

#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scenario/track.h"

enum class ContactForm { Tij, Intervals, OneEvents, Table };

struct ContactFormRow {
  ContactForm form;
  const char* word;  // --kind
  const char* help;
};
const std::vector<ContactFormRow>& contactFormTable();
std::optional<ContactForm> contactFormOf(const std::string& word);
const char* contactFormWord(ContactForm form);

// How a trace is read.
struct ContactReading {
  double step = 20;       // tij: the seconds a line covers (--contact-step)
  double timeUnit = 1;    // seconds per unit of the file's times (--time-unit ms: 0.001)
  std::optional<std::set<std::string>> kept;  // --keep-ids: only these ids and the contacts among them
};

// One contact between nodes a < b, in seconds: from start to end, both included, or for a line
// of a tij trace the step (end - step, end] (startOpen).
struct RecordedContact {
  int a = 0;
  int b = 0;
  double start = 0;
  double end = 0;
  bool startOpen = false;
};

struct ContactTrace {
  ContactForm form = ContactForm::Tij;
  std::vector<std::string> ids;  // node k's id; every node is present from first to last
  std::vector<RecordedContact> contacts;
  double first = 0;  // the first time and the last of the contacts kept, in seconds
  double last = 0;
  long long lines = 0;          // contact lines read
  long long selfContacts = 0;   // lines naming one id twice, skipped
  long long repeated = 0;       // lines repeating one before them, skipped
  long long keptOut = 0;        // lines naming an id --keep-ids leaves out
  long long pairs = 0;          // distinct pairs of the contacts kept
  bool stepped = false;         // its lines are steps (tij, or a table of time,a,b)
};

// The trace of form in in; empty, with problem (its line and what), for a line that is none of the
// form's, times going backwards (tij, one-events), an end before its start, or no contact at all.
std::optional<ContactTrace> readContactTrace(std::istream& in, ContactForm form, const ContactReading& how, InputProblem& problem);

// The form a file's first lines claim: CONN events, or a CSV header naming the columns of one;
// none when they claim none of them (a tij or an intervals trace is told by --kind alone).
std::optional<ContactForm> claimedContactForm(std::istream& in);
