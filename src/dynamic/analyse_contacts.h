// The analysis of a recorded contact trace: its contacts read, sampled at an interval, and every
// figure that needs links only written into "<name> output/" beside it (or under --output), with
// the ids' map. Nothing that needs places: no text statistics files, no coverage, no metres.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/run_context.h"
#include "dynamic/contacts.h"
#include "dynamic/journeys.h"
#include "scenario/contact_trace.h"
#include "topology/figures.h"

struct ContactRunSettings {
  std::string path;
  ContactForm form = ContactForm::Tij;
  ContactReading reading;
  std::optional<double> interval;  // --interval; default: the step for a tij trace, else 1 s
  bool timeFromFirst = false;      // --time-origin first: seconds from the first time
  std::string outputRoot;
  SourceSampling sampling;
  std::optional<JourneyRequest> journeys;
  std::vector<ContactFormat> contacts;
  ContactSettings contactSettings;
  std::optional<int> snapshot;  // --snapshot: the sample nearest to this second, as DOT without places
};

// The seconds between samples the run takes of trace.
double contactInterval(const ContactRunSettings& settings, const ContactTrace& trace);

// Logged and counted; Failed when the trace is refused or a file cannot be made.
Outcome analyseContacts(RunContext& context, const ContactRunSettings& settings);
