// The run subcommands (convert, analyse, static, summarise, workbook): each one's flags as a value
// of its own, built by its own parser's flags (app/flag_groups), its checks beside them, what it
// reads and writes, and its run through the operations.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/flag_groups.h"
#include "app/run_places.h"
#include "scenario/contact_trace.h"
#include "core/run_context.h"

class RunCommand {
 public:
  virtual ~RunCommand() = default;
  // Adds the subcommand's flags to its parser, in the order its help shows them.
  virtual void addFlags(CLI::App& command) = 0;
  virtual const RunFlags& runFlags() const = 0;
  // What the run reads and where its results go, for the checks of --output and --log.
  virtual RunPlaces places(RunContext& context) const = 0;
  // The checks of the flags as parsed (command: the subcommand's parser), in the order their words
  // are said; why the run cannot go.
  virtual std::optional<std::string> check(RunContext& context, const CLI::App& command) = 0;
  virtual Outcome run(RunContext& context) const = 0;
};

struct ConvertFlags {
  ScenarioFlags scenarios;
  RunFlags run;
  RangeFlags ranges;
  JourneyFlags journeys;
  MeasureFlags measure;
  double interval = 1;
  bool analyse = false;
  double limit = 0;
  std::vector<int> area;
  int duration = 0;
  std::string timing = "exact";
};

class ConvertCommand : public RunCommand {
 public:
  void addFlags(CLI::App& command) override;
  const RunFlags& runFlags() const override { return flags.run; }
  RunPlaces places(RunContext& context) const override;
  std::optional<std::string> check(RunContext& context, const CLI::App& command) override;
  Outcome run(RunContext& context) const override;

  ConvertFlags flags;
};

struct AnalyseFlags {
  std::vector<std::string> paths;  // traces, or inputs that report positions
  RunFlags run;
  RangeFlags ranges;
  JourneyFlags journeys;
  MeasureFlags measure;
  double interval = 1;  // inputs only
  int duration = 0;     // inputs only
  double limit = 0;
  int snapshot = 0;
  std::string kind;          // --kind: the form of the contact traces given
  double contactStep = 20;   // --contact-step
  std::string keepIds;       // --keep-ids LIST or @FILE
  std::optional<std::set<std::string>> kept;  // --keep-ids once read
  bool intervalGiven = false;
};

class AnalyseCommand : public RunCommand {
 public:
  void addFlags(CLI::App& command) override;
  const RunFlags& runFlags() const override { return flags.run; }
  RunPlaces places(RunContext& context) const override;
  std::optional<std::string> check(RunContext& context, const CLI::App& command) override;
  Outcome run(RunContext& context) const override;

  AnalyseFlags flags;

 private:
  // The conversion of the inputs among paths, as convert --analyse.
  ConvertFlags conversionOf(const std::vector<std::string>& inputs) const;
  // Whether path is a recorded contact trace (by --kind, or by what its lines claim).
  bool isContactTrace(RunContext& context, const std::string& path) const;
  // The form path's first lines claim, each file read for it once.
  std::optional<ContactForm> claimedForm(RunContext& context, const std::string& path) const;
  mutable std::map<std::string, std::optional<ContactForm>> claimed_;
  std::optional<std::string> checkContacts(RunContext& context, const CLI::App& command);
  Outcome analyseContactTrace(RunContext& context, const std::string& path) const;
};

struct StaticFlags {
  ScenarioFlags scenarios;
  RunFlags run;
  RangeFlags ranges;
  MeasureFlags measure;
  bool dot = false;
};

class StaticCommand : public RunCommand {
 public:
  void addFlags(CLI::App& command) override;
  const RunFlags& runFlags() const override { return flags.run; }
  RunPlaces places(RunContext& context) const override;
  std::optional<std::string> check(RunContext& context, const CLI::App& command) override;
  Outcome run(RunContext& context) const override;

  StaticFlags flags;
};

// summarise and workbook.
struct SummaryFlags {
  std::vector<std::string> paths;  // the folder of scenarios
  std::string pattern;
  double steps = 0;  // summarise --dynamic M
  bool isStatic = false;
  RunFlags run;
  std::string kind = kindWords(false).front();
};

class SummaryCommand : public RunCommand {
 public:
  explicit SummaryCommand(std::string name) : name_(std::move(name)) {}
  void addFlags(CLI::App& command) override;
  const RunFlags& runFlags() const override { return flags.run; }
  RunPlaces places(RunContext& context) const override;
  std::optional<std::string> check(RunContext& context, const CLI::App& command) override;
  Outcome run(RunContext& context) const override;

  SummaryFlags flags;

 private:
  std::string name_;
};

// Every run subcommand, added to one parser.
struct RunCommands {
  ConvertCommand convert;
  AnalyseCommand analyse;
  StaticCommand placement;
  SummaryCommand summary{"summarise"};
  SummaryCommand workbook{"workbook"};

  // Each subcommand with its flags, in the subcommands table's order.
  void addTo(CLI::App& app);
  // The subcommand of name; null for another.
  RunCommand* of(const std::string& name);
};
