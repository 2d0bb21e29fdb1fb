// "manetstat contacts": the contact events or plan of an analysed run, from its links.csv, or each
// sample's links from a trace, written to a stream or a file with the nodes' ids beside it.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "core/run_context.h"
#include "dynamic/contacts.h"

struct ContactExport {
  std::string path;          // a run's statistics folder, or a trace (its folder holds the run)
  ContactFormat format = ContactFormat::One;
  std::string output;        // a file; empty: the stream given
  ContactSettings settings;  // ION's rate and one-way light time
  std::optional<int> range;  // the rows of this range; else the run's first
};

// Writes the contacts; false with the message (naming the flag or the file) in problem.
bool exportContacts(RunContext& context, const ContactExport& request, std::ostream& out, std::string& problem);
