// The run subcommands' flags parsed into each one's own value.
#include "app/run_commands.h"

#include <gtest/gtest.h>

namespace {

// Parses arguments (the subcommand first) into commands; CLI11's error when they do not parse.
void parse(CLI::App& app, RunCommands& commands, std::vector<std::string> arguments) {
  // The subcommands must be added before the parse, and commands must outlive it, as the values
  // are written into it.
  commands.addTo(app);
  // CLI11 skips the first entry of argv as the program's name.
  std::vector<const char*> argv{"manetstat"};
  // The pointers reach into arguments, a copy that lives until the parse is over.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  app.parse(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

TEST(RunCommands, EachSubcommandFillsItsOwnFlags) {
  CLI::App app;
  RunCommands commands;
  parse(app, commands, {"analyse", "t_out.txt", "--range", "100,250", "--journeys", "--contacts", "one,ion,one", "--sources", "7"});
  const AnalyseFlags& flags = commands.analyse.flags;
  EXPECT_EQ(flags.paths, std::vector<std::string>{"t_out.txt"});
  EXPECT_EQ(flags.measure.sampling().sources, 7);
  EXPECT_EQ(flags.journeys.formats(), (std::vector<ContactFormat>{ContactFormat::One, ContactFormat::Ion}));
  // ASSERT, not EXPECT: the next line dereferences the optional and must not run when it is empty.
  ASSERT_TRUE(flags.journeys.request());
  EXPECT_EQ(flags.journeys.request()->hops, JourneyHops::Component);
  // convert's own flags keep their defaults: nothing of analyse's reaches them.
  EXPECT_TRUE(commands.convert.flags.scenarios.paths.empty());
  // 250 is the default, while analyse was given 100 and 250.
  EXPECT_EQ(commands.convert.flags.ranges.metres, std::vector<double>{250});
  EXPECT_FALSE(commands.convert.flags.journeys.journeys);
}

TEST(RunCommands, RangesAreGivenOrDefaultedAndNeverTwice) {
  struct Case {
    std::vector<std::string> arguments;
    bool given;
    std::optional<std::string> problem;
  };
  const std::vector<Case> cases = {
      {{"static", "s.txt"}, false, std::nullopt},
      {{"static", "s.txt", "--range", "300,400"}, true, std::nullopt},
      {{"static", "s.txt", "--range", "300,300"}, true, std::string("--range: 300 is given twice")},
  };
  for (const Case& test : cases) {
    // A new parser for each case, so that no counts or values carry over from the one before.
    CLI::App app;
    RunCommands commands;
    parse(app, commands, test.arguments);
    RangeFlags& ranges = commands.placement.flags.ranges;
    // read must come first, since it sets the given flag tested next. The duplicate case expects
    // both a problem and given as true.
    EXPECT_EQ(ranges.read(*app.get_subcommand("static")), test.problem) << test.arguments.size();
    EXPECT_EQ(ranges.ranges.given, test.given) << test.arguments.size();
  }
}
