// The tool as a user runs it: arguments, command files, console, run log and exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <thread>

#include "test_support.h"

using namespace testing_support;

namespace {

// Runs the built tool on small inputs and checks what a user would see: console text, standard
// error, exit status, the run log out.put and the files left behind. A test makes its own
// TempFolder, puts its inputs there, starts the tool on that folder and reads the results back, so
// tests share no files. Two ways in are covered: numbered command files, whose console ends with
// the finished line below even when the run failed, and subcommands with flags. Where a test runs
// the tool several times, later file checks also see what earlier runs in the folder left.
const std::string kFinished = "Analysis finished\n";

// A valid two-node trace in "<name> output/", for runs that must succeed.
void writeSmallTrace(const TempFolder& folder, const std::string& name = "run1") {
  std::filesystem::create_directory(folder.path() / (name + " output"));
  // The nodes stand still at (10, 10) and (20, 10), and the trace closes with the run time
  // 2.000000. The tests below rely on this: they expect three samples (seconds 0, 1 and 2) and one
  // neighbour on average at each.
  writeFile(folder.file(name + " output/" + name + "_out.txt"),
            name + ".txt\n2 1 250 100 100 0\n0 1 10 10\n0 2 10 10\nNode 0 has reached its destination.\n\n"
                   "1 1 20 10\n1 2 20 10\nNode 1 has reached its destination.\n\n#\n2.000000");
}

}  // namespace

TEST(CommandLine, HelpAndVersionExitZero) {
  TempFolder folder;
  const ToolRun help = runTool(folder.path(), "--help");
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.console.find("manetstat COMMANDFILE"), std::string::npos);
  const ToolRun version = runTool(folder.path(), "--version");
  EXPECT_EQ(version.exitStatus, 0);
  // rfind with position 0 looks at the start of the text alone, so this is a starts-with check
  // that leaves the version number free to change.
  EXPECT_EQ(version.console.rfind("manetstat ", 0), 0u);
}

TEST(CommandLine, BadCommandFilesFailWithTheirMessage) {
  TempFolder folder;
  const ToolRun missing = runTool(folder.path(), "nothing.txt");
  // A failure still prints the finished line, so the exit status and standard error are what tell
  // a failed run from a good one.
  EXPECT_EQ(missing.console, "Unable to open command file: nothing.txt\n" + kFinished);
  EXPECT_EQ(missing.errors, "manetstat: failed, see out.put: Unable to open command file: nothing.txt\n");
  EXPECT_EQ(missing.exitStatus, 1);

  const std::string invalid = "Invalid option. Please enter a value from the list:\n"
                              "1 convert scenarios\n2 analyse one trace\n3 static analysis\n4 summarise\n5 workbook\n" +
                              kFinished;
  // The option has to match as a whole: "01" is not taken as 1, nor "2x" as 2, although lines
  // follow it. An empty file and one of blank lines get the same answer as an unknown number.
  for (const char* text : {"", "\n\n", "01\nx\n", "2x\npath\n0 false\n", "6\npath\n"}) {
    const ToolRun run = runCommandFile(folder.path(), text);
    EXPECT_EQ(run.console, invalid) << text;
    // Standard error repeats just the first line of the message; the list of options stays on the
    // console.
    EXPECT_EQ(run.errors, "manetstat: failed, see out.put: Invalid option. Please enter a value from the list:\n")
        << text;
    EXPECT_EQ(run.exitStatus, 1) << text;
  }
}

TEST(CommandLine, MissingValuesStopTheOperation) {
  TempFolder folder;
  writeSmallTrace(folder);
  // A case stops before the named value or, as with "none", gives a word where a number belongs;
  // both get the same message. The trace written above exists, so the cases that point to it can
  // fail through their settings alone.
  const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"2\nrun1 output/run1_out.txt\n", "runTimeLimit"},
      {"2\nrun1 output/run1_out.txt\nnone true 5\n", "runTimeLimit"},
      {"2\nrun1 output/run1_out.txt\n0 true\n", "snapshotTime"},
      {"1\nrun1.txt\n1 250 true .txt single 0 -1\n", "areaLimitY"},
      {"3\nrun1.txt\ntrue\n", "rangeMetres"},
      {"4\nfolder\nScenario.*\n.txt Dynamic\n", "requestedRunTime"},
      {"4\nfolder\n", "scenarioPattern"},
      {"5\nfolder\nScenario\n", "kind word"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runCommandFile(folder.path(), c.text);
    const std::string message = std::string("Invalid command file: ") + c.name + " missing or not a number\n";
    EXPECT_EQ(run.console, message + kFinished) << c.text;
    EXPECT_EQ(run.exitStatus, 1) << c.text;
    // Comparing the whole log shows that settings are checked before the operation logs anything
    // of its own.
    EXPECT_EQ(readFile(folder.file("out.put")), message) << c.text;
  }
  // Checked once after the loop, for the cases that name the real trace: a bad command file must
  // stop the run before links are written.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "run1 output" / "links.txt"));
}

TEST(CommandLine, PromptsForThePathWithoutExactlyOneArgument) {
  TempFolder folder;
  writeSmallTrace(folder);
  writeFile(folder.file("command.txt"), "2\nrun1 output/run1_out.txt\n0 false\n");
  const std::string prompt = "Please enter the name of the input command file.\n";
  // The third argument is the answer typed at the prompt. It ends in a carriage return and a line
  // feed, and the run succeeds only if the carriage return is kept out of the file name.
  const ToolRun none = runTool(folder.path(), "", "command.txt\r\n");
  EXPECT_EQ(none.console, prompt + kFinished);
  EXPECT_EQ(none.exitStatus, 0);
  // A command file followed by more arguments: the design asks for the path.
  const ToolRun two = runTool(folder.path(), "command.txt b", "command.txt\n");
  EXPECT_EQ(two.console, prompt + kFinished);
  EXPECT_EQ(two.exitStatus, 0);
}

TEST(CommandLine, WindowsCommandFileRunsUnchanged) {
  TempFolder folder;
  writeSmallTrace(folder);
  // Three things differ from the other command files: line ends, the backslash in the path, and
  // "0" and "false" on lines of their own, which must read the same as "0 false" on one line.
  const ToolRun run = runCommandFile(folder.path(), "2\r\nrun1 output\\run1_out.txt\r\n0\r\nfalse\r\n");
  EXPECT_EQ(run.console, kFinished);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(readFile(folder.file("run1 output/average_neighbours.txt")), "0 1\n1 1\n2 1\n");
  // 29 is the length of the expected line with its newline, so the rest of the log may change
  // without breaking this test.
  EXPECT_EQ(readFile(folder.file("out.put")).substr(0, 29), "Getting scenario run time...\n");
}

TEST(CommandLine, WordsOfAnyCaseSelectAndOtherWordsFail) {
  TempFolder folder;
  writeSmallTrace(folder);
  // The error tells how far reading got. "True" in the fourth case is accepted, because the
  // complaint is about the mode word after it; "dynamic" in the fifth is accepted as the kind,
  // because the complaint is about the run time that should follow.
  const struct {
    const char* text;
    const char* problem;  // nullptr: the word was taken
  } cases[] = {
      {"2\nrun1 output/run1_out.txt\n0 TRUE 2\n", nullptr},
      {"2\nrun1 output/run1_out.txt\n0 yes 2\n", "snapshot word must be true or false, not \"yes\""},
      {"3\nrun1.txt\ntrue 250 .txt singel\n", "mode word must be single or multiple, not \"singel\""},
      {"3\nrun1.txt\nTrue 250 .txt dynamic\n", "mode word must be single or multiple, not \"dynamic\""},
      {"4\nfolder\nScenario\n.txt dynamic\n", "requestedRunTime missing or not a number"},
      {"5\nfolder\nScenario Both\n", "kind word must be Static or Dynamic, not \"Both\""},
  };
  for (const auto& c : cases) {
    const ToolRun run = runCommandFile(folder.path(), c.text);
    if (c.problem == nullptr) {
      EXPECT_EQ(run.exitStatus, 0) << c.text;
      continue;
    }
    const std::string message = std::string("Invalid command file: ") + c.problem + "\n";
    EXPECT_EQ(run.console, message + kFinished) << c.text;
    EXPECT_EQ(readFile(folder.file("out.put")), message) << c.text;
    EXPECT_EQ(run.errors, "manetstat: failed, see out.put: " + message) << c.text;
    EXPECT_EQ(run.exitStatus, 1) << c.text;
  }
  // The "TRUE 2" case is the one that succeeds, so this snapshot of second 2 proves that the word
  // was acted on and not merely let through.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "run1 output" / "graphViz_2.dot"));
}

TEST(CommandLine, BadConversionIsReportedAndFails) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "run1 output");
  // The file is well formed except for "abc", which stands where node 0's first coordinate at
  // second 1 belongs, so the failure comes from the conversion and not from the layout.
  writeFile(folder.file("run1 output/run1_out.txt"),
            "run1.txt\n2 1 250 100 100 0\n0 1 abc 10\nNode 0 has reached its destination.\n\n"
            "1 1 20 10\nNode 1 has reached its destination.\n\n#\n1.000000");
  const ToolRun run = runCommandFile(folder.path(), "2\nrun1 output/run1_out.txt\n0 false\n");
  EXPECT_EQ(run.console, "convertToDouble(\"abc\")\n" + kFinished);
  EXPECT_EQ(run.exitStatus, 1);
  const std::string log = readFile(folder.file("out.put"));
  const std::string reported = "Beginning to read file...\nconvertToDouble(\"abc\")\n";
  EXPECT_EQ(endingLike(log, reported), reported);
  // A trace that fails while being read must not leave a links file that looks like a result.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "run1 output" / "links.txt"));
}

TEST(CommandLine, UnwritableRunLogIsSaidOnceAndTheOperationGoesOn) {
  TempFolder folder;
  writeSmallTrace(folder);
  // A folder in the log's place makes opening it for writing fail even for root, whom permission
  // bits would not stop.
  std::filesystem::create_directory(folder.path() / "out.put");
  const ToolRun run = runCommandFile(folder.path(), "2\nrun1 output/run1_out.txt\n0 false\n");
  // The whole console is compared, so a second copy of the warning would fail here. The exit
  // status stays 0 because a lost log does not spoil the analysis.
  EXPECT_EQ(run.console, "Unable to write the run log out.put\n" + kFinished);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "run1 output" / "links.txt"));
}

TEST(CommandLine, OutputAndLogThroughALinkLoopAreRefusedByName) {
  TempFolder folder;
  writeFile(folder.file("s.txt"), kTwoNodeScript);
  // a points to b and b back to a, so resolving either name never reaches a file or folder.
  std::filesystem::create_symlink("b", folder.path() / "a");
  std::filesystem::create_symlink("a", folder.path() / "b");
  const ToolRun output = runTool(folder.path(), "convert s.txt --output a");
  EXPECT_EQ(output.exitStatus, 1);
  EXPECT_EQ(output.errors, "manetstat convert: --output: a cannot be made a folder (is it a link that leads nowhere?)\n");
  const ToolRun log = runTool(folder.path(), "convert s.txt --log a");
  EXPECT_EQ(log.exitStatus, 1);
  EXPECT_EQ(log.errors, "manetstat convert: --log: a cannot be written\n");
  // Covers the --log run above all: it names no output folder, so the conversion would have used
  // "s output". The refusal has to come before any conversion output.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "s output"));
}

TEST(CommandLine, AnInterruptRemovesWhatWasBeingWrittenAndSaysSo) {
  TempFolder folder;
  std::string script;
  // Multiplying and taking the remainder by 3000 spreads the nodes the same way on every run: node
  // 100 starts at (700, 2300) and heads for (1100, 1300). The 500 nodes and the long duration are
  // there to keep the tool busy when the interrupt comes.
  for (int i = 0; i < 500; ++i) {
    const std::string node = "$node_(" + std::to_string(i) + ")";
    script += node + " set X_ " + std::to_string(i * 37 % 3000) + "\n" + node + " set Y_ " + std::to_string(i * 53 % 3000) + "\n";
    script += "$ns_ at 0 \"" + node + " setdest " + std::to_string(i * 71 % 3000) + " " + std::to_string(i * 13 % 3000) + " 5\"\n";
  }
  writeFile(folder.file("big.txt"), script);
  // The tool runs in the background so that the shell can signal it by its process id; wait then
  // passes on its exit status, which goes to a file because the shell's own status is that of
  // echo. A shell without job control starts background commands with SIGINT ignored, so the tool
  // must install its own handler for the signal to have effect.
  const std::string command = "cd '" + folder.path().string() + "' && { '" MANETSTAT_BINARY
                              "' convert big.txt --analyse --duration 3000 2> errors.txt & pid=$!; sleep 1; kill -INT $pid; "
                              "wait $pid; echo $? > status.txt; }";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // On a fast machine the run may be over within the one-second sleep; that proves nothing about
  // interrupts, so the test is skipped and not failed.
  if (readFile(folder.file("status.txt")) == "0\n") GTEST_SKIP() << "the run ended before the interrupt";
  // 130 is 128 plus 2, the number of SIGINT, as shells report a command ended by that signal.
  EXPECT_EQ(readFile(folder.file("status.txt")), "130\n");
  EXPECT_NE(readFile(folder.file("errors.txt")).find("manetstat: interrupted; what was being written is removed"),
            std::string::npos);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
    // The search covers the full path, so the temporary folder's own name must not contain ".tmp"
    // either.
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
  EXPECT_NE(readFile(folder.file("out.put")).find("Interrupted"), std::string::npos);
}

TEST(CommandLine, AFlagRunShowsProgressOnATerminalOnly) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "script (util-linux) not found";
  TempFolder folder;
  writeSmallTrace(folder);
  // Under a pseudo-terminal made by script(1), standard error is a terminal.
  const std::string shown = folder.file("shown.txt");
  // With -e, script returns the exit status of the command it ran, so the assertion below also
  // checks the tool. The typescript goes to /dev/null, and what the terminal showed is caught in
  // shown.txt.
  const std::string command = "cd '" + folder.path().string() + "' && script -qec \"'" MANETSTAT_BINARY
                              "' analyse 'run1 output/run1_out.txt'\" /dev/null > '" + shown + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string terminal = readFile(shown);
  EXPECT_NE(terminal.find("sample 3 of 3"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("analysed 1 trace (3 samples) in"), std::string::npos) << terminal;

  const ToolRun piped = runTool(folder.path(), "analyse 'run1 output/run1_out.txt'");
  EXPECT_EQ(piped.exitStatus, 0);
  EXPECT_EQ(piped.errors.find("sample 3 of"), std::string::npos) << piped.errors;
  // A carriage return would mean a line being redrawn in place, which has no use in a pipe or a
  // file.
  EXPECT_EQ(piped.errors.find('\r'), std::string::npos);
  EXPECT_EQ(piped.errors.rfind("analysed 1 trace (3 samples) in ", 0), 0u) << piped.errors;
}

TEST(CommandLine, MistypedSubcommandsAreAnsweredAndHelpIsTheOverview) {
  TempFolder folder;
  const struct {
    std::string arguments;
    int status;
    std::string console;
    std::string errors;
  } cases[] = {
      {"covert x", 1, "", "manetstat: unknown subcommand \"covert\"; did you mean \"convert\"?\n"},
      {"help", 0, "Usage: manetstat convert SCENARIO...", ""},
      {"-h", 0, "Usage: manetstat convert SCENARIO...", ""},
  };
  for (const auto& c : cases) {
    const ToolRun run = runTool(folder.path(), c.arguments, "");
    EXPECT_EQ(run.exitStatus, c.status) << c.arguments;
    // Compares just the start of the console, as long as the expected text, so the usage text may
    // go on after it.
    EXPECT_EQ(run.console.substr(0, c.console.size()), c.console) << c.arguments;
    EXPECT_EQ(run.errors, c.errors) << c.arguments;
    // Help and a mistyped subcommand are answered before any operation starts, so no run log may
    // appear.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.put")) << c.arguments;
  }
  // The aliases run the subcommand.
  writeSmallTrace(folder);
  const ToolRun analyze = runTool(folder.path(), "analyze 'run1 output/run1_out.txt'", "");
  EXPECT_EQ(analyze.exitStatus, 0) << analyze.errors;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "run1 output" / "samples.csv"));
}

// An --output that is a link writes the link's target; a FIFO or a device is written through and
// stays what it was; a link that leads nowhere is refused. Everything is made in a temporary folder.
TEST(CommandLine, OutputsThatAreNoRegularFileKeepWhatTheyAre) {
  namespace fs = std::filesystem;
  TempFolder folder;
  // a and b stay 50 apart, within the range of 100 given below, from 0 to the last sample at 6.
  // The link therefore comes up at 0 and is never seen to go down, which is why the expected
  // events hold a single line.
  writeFile(folder.file("pair.csv"), "time,id,x,y\n0,a,0,0\n6,a,0,0\n0,b,50,0\n6,b,50,0\n");
  ASSERT_EQ(runTool(folder.path(), "analyse pair.csv --range 100 --quiet").exitStatus, 0);
  const std::string events = "# The ONE external events: links as the analysis sampled them; a link still up at the last sample has no down line\n"
                             "0 CONN 0 1 up\n";
  writeFile(folder.file("target.txt"), "earlier");
  fs::create_symlink("target.txt", folder.path() / "link.txt");
  const ToolRun linked = runTool(folder.path(), "contacts 'pair output' --format one --output link.txt");
  EXPECT_EQ(linked.exitStatus, 0) << linked.errors;
  // Renaming a finished file over link.txt would replace the link itself. symlink_status does not
  // follow the link, so this sees whether it survived, while the next check reads the target.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.path() / "link.txt")));
  EXPECT_EQ(readFile(folder.file("target.txt")), events);
  const ToolRun page = runTool(folder.path(), "playback 'pair output' --output link.txt");
  EXPECT_EQ(page.exitStatus, 0) << page.errors;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.path() / "link.txt")));
  EXPECT_EQ(readFile(folder.file("target.txt")).rfind("<!DOCTYPE html>", 0), 0u);

  // The folder "nowhere" does not exist, so the link's target can be neither opened nor created.
  fs::create_symlink("nowhere/x.txt", folder.path() / "dangling.txt");
  const ToolRun dangling = runTool(folder.path(), "contacts 'pair output' --format one --output dangling.txt");
  EXPECT_EQ(dangling.exitStatus, 1);
  EXPECT_NE(dangling.errors.find("--output: unable to create dangling.txt"), std::string::npos) << dangling.errors;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.path() / "dangling.txt")));

  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  std::string read;
  // Opening a FIFO blocks until the other end is opened too, and runTool returns only when the
  // tool has ended, so the reader has to wait in a thread of its own.
  std::thread reader([&] { read = readFile(folder.file("fifo")); });
  const ToolRun piped = runTool(folder.path(), "contacts 'pair output' --format one --output fifo");
  // If the tool failed before opening the FIFO, the reader would still be waiting and join would
  // hang. This open releases it, and closing gives it the end of file. When no reader is left,
  // O_NONBLOCK makes the open fail at once, and the negative result is skipped.
  const int unblock = ::open(folder.file("fifo").c_str(), O_WRONLY | O_NONBLOCK);  // a run that never opened it
  if (unblock >= 0) ::close(unblock);
  reader.join();
  EXPECT_EQ(piped.exitStatus, 0) << piped.errors;
  EXPECT_EQ(read, events);
  EXPECT_TRUE(fs::is_fifo(folder.path() / "fifo"));

  // Device nodes need root; the tests run as root in CI.
  if (::mknod(folder.file("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0 ||
      ::mknod(folder.file("full").c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "device nodes cannot be made here (not root)";
  }
  EXPECT_EQ(runTool(folder.path(), "contacts 'pair output' --format one --output null").exitStatus, 0);
  EXPECT_TRUE(fs::is_character_file(folder.path() / "null"));
  // The full device opens normally but fails on writing with no space left. This reaches the error
  // path after opening, hence "unable to write" here against "unable to create" for the dangling
  // link.
  const ToolRun full = runTool(folder.path(), "playback 'pair output' --output full");
  EXPECT_EQ(full.exitStatus, 1);
  EXPECT_NE(full.errors.find("--output: unable to write full"), std::string::npos) << full.errors;
  EXPECT_TRUE(fs::is_character_file(folder.path() / "full"));
  // Looks once over the results of every run above, refused ones included: none may leave its
  // temporary file beside the output.
  for (const auto& entry : fs::directory_iterator(folder.path())) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}
