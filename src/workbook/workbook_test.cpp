// Operation "5" end to end on summary folders and statistics written by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "memory_workspace.h"
#include "workbook/scenario_list.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// Step last is included: stepFile(3, "0 0") gives four lines, "0 0 0" to "3 0 0". A scenario
// written with the run time as last therefore has the line of step M that the workbook looks for.
std::string stepFile(int last, const std::string& values) {
  std::string text;
  for (int step = 0; step <= last; ++step) text += std::to_string(step) + " " + values + "\n";
  return text;
}

// The dynamic statistics of one scenario: value at every step, and link rates and totals.
void writeDynamicScenario(MemoryWorkspace& space, const std::string& base, int steps, double value) {
  const std::string out = base + " output/";
  // Four characters of the six-decimal text: 7 becomes "7.000000" and then "7.00", which the
  // workbook shows as 7. Values of 10 or more would keep fewer decimals.
  const std::string text = std::to_string(value).substr(0, 4);
  // The step lines hold no "Total", so the reader passes over them to the trailer. The file gives
  // totals before rates and the sheet shows rates first, so different numbers in the four lines
  // would reveal a mixed-up order.
  space.write(out + "links.txt", stepFile(steps, "0 0") + "Total added links: " + text + "\nTotal broken links: 2\n"
            "Average links added per sec: 0.5\nAverage links broken per sec: 0.25\n\nLink Changes: 4\n");
  for (const char* name : {"components.txt", "average_neighbours.txt"}) space.write(out + name, stepFile(steps, text));
  // These two files carry a further number after the value, here 100, which must not reach the
  // workbook.
  for (const char* name : {"average_path_length.txt", "diameter.txt"}) space.write(out + name, stepFile(steps, text + " 100"));
}

// An empty runTime writes no file, but doesn't remove one that an earlier call left.
void writeSummary(MemoryWorkspace& space, const std::string& pattern, const std::string& files, const std::string& runTime) {
  const std::string summary = pattern + ".summary/";
  space.write(summary + "files.txt", files);
  if (!runTime.empty()) space.write(summary + "run_time.txt", runTime);
}

// The numbers of the data row of a node count in the block after title, each followed by a blank.
std::string rowOf(const std::string& workbook, const std::string& title, int nodes) {
  const std::string data = "<ss:Data ss:Type=\"Number\">";
  // The angle brackets make the title match a whole text and not part of a longer one. Where two
  // sheets have a block of the same title, the first is taken.
  const size_t block = workbook.find(">" + title + "<");
  // The closing tag keeps 5 from matching 50. The search takes the first number equal to nodes, so
  // that number must not occur as a value in an earlier row of the block.
  const size_t row = workbook.find(data + std::to_string(nodes) + "</ss:Data>", block);
  const size_t end = workbook.find("</ss:Row>", row);
  // Can wait until after the searches, because a search that starts at npos finds nothing and
  // gives npos again.
  if (block == std::string::npos || row == std::string::npos) return "";
  std::string values;
  // The first match is the node count itself, then come the average and the replicates: "10 2 1 3
  // " is 10 nodes, average 2, replicates 1 and 3. Empty cells hold no data and leave no trace
  // here. After the last number in the text, npos ends the loop.
  for (size_t at = workbook.find(data, row); at < end; at = workbook.find(data, at + 1)) {
    const size_t start = at + data.size();
    values += workbook.substr(start, workbook.find("</ss:Data>", start) - start) + " ";
  }
  return values;
}

// xmllint's verdict on the text, written to a file of its own.
bool isWellFormed(const std::string& text) {
  // xmllint is a separate program, so the text has to be in a file on disk.
  TempFolder folder;
  writeFile(folder.file("workbook.xml"), text);
  return std::system(("xmllint --noout '" + folder.file("workbook.xml") + "' 2>/dev/null").c_str()) == 0;
}

}  // namespace

TEST(ScenarioNumbering, NamesGiveNodeCountAndReplicate) {
  const auto name = parseScenarioName("Scenario50-3.txt");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->nodeCount, 50);
  EXPECT_EQ(name->replicate, 3);
  EXPECT_EQ(name->base, "Scenario50-3");
  // In turn: zero nodes, replicate zero, a small first letter, another extension, no replicate,
  // text after the extension, and no node count.
  for (const char* bad : {"Scenario0-1.txt", "Scenario5-0.txt", "scenario5-1.txt", "Scenario5-1.xml", "Scenario5.txt",
                          "Scenario5-1.txt.txt", "Scenario-1.txt"}) {
    EXPECT_FALSE(parseScenarioName(bad)) << bad;
  }
}

TEST(DynamicWorkbook, RowsByNodeCountAverageTheReplicatesThatWereRead) {
  MemoryWorkspace folder;
  // Replicate 2 exists for 10 nodes only, yet it gives every row two replicate cells.
  writeSummary(folder, "Scen", "Scenario10-1.txt\nScenario10-2.txt\nScenario20-1.txt\nScenario55-1.txt\n", "3");
  writeDynamicScenario(folder, "Scenario10-1", 3, 1);
  writeDynamicScenario(folder, "Scenario10-2", 3, 3);
  writeDynamicScenario(folder, "Scenario20-1", 3, 4);
  writeDynamicScenario(folder, "Scenario55-1", 3, 7);
  // The input lines are the operation, the folder of scenarios, and the pattern with the kind of
  // workbook.
  const ToolRun run = folder.run("5\n.\nScen Dynamic\n");
  EXPECT_EQ(run.exitStatus, 0);
  const std::string path = "Scen.summary/Scen.spreadsheet.xml";
  const std::string workbook = folder.read(path);
  // The average (1 + 3) / 2 = 2 stands before the two replicates.
  EXPECT_EQ(rowOf(workbook, "Number of Connected Components", 10), "10 2 1 3 ");
  // 20 and 55 nodes have one replicate each: the average is its value, replicate 2 an empty cell.
  EXPECT_EQ(rowOf(workbook, "Number of Connected Components", 20), "20 4 4 ");
  EXPECT_EQ(rowOf(workbook, "Number of Connected Components", 55), "55 7 7 ");
  EXPECT_EQ(rowOf(workbook, "Total Links Created in 3s", 10), "10 2 1 3 ");
  EXPECT_EQ(rowOf(workbook, "Average # Links Broken per second", 20), "20 0.25 0.25 ");
  const std::string row55 = "<ss:Data ss:Type=\"Number\">55</ss:Data>";
  const std::string emptyAfterValue = "<ss:Data ss:Type=\"Number\">7</ss:Data>\n\t\t\t\t</ss:Cell>\n\t\t\t\t<ss:Cell/>\n\t\t\t</ss:Row>";
  // rowOf() can't show an empty cell, so the text itself is searched, from the row of 55 on, for a
  // 7 followed by an empty cell that ends the row.
  EXPECT_NE(workbook.find(emptyAfterValue, workbook.find(row55)), std::string::npos);
  EXPECT_NE(workbook.find("<ss:Worksheet ss:Name=\" Stats over Simulation Run\">"), std::string::npos);
  EXPECT_NE(workbook.find("<ss:Worksheet ss:Name=\"Stats at 1 Second\">"), std::string::npos);
  EXPECT_NE(workbook.find("<ss:Worksheet ss:Name=\"Stats at 3 Seconds\">"), std::string::npos);
  EXPECT_FALSE(folder.exists(path + ".tmp"));
  // The check is left out on a machine without xmllint, so the test doesn't depend on it.
  if (std::system("command -v xmllint >/dev/null") == 0) {
    EXPECT_TRUE(isWellFormed(workbook));
  }

  // The folder with its trailing separator writes the same workbook.
  ASSERT_EQ(folder.run("5\n./\nScen Dynamic\n").exitStatus, 0);
  EXPECT_EQ(folder.read(path), workbook);
}

TEST(DynamicWorkbook, RunTimeNamesTheThirdSheetAndTheTotals) {
  MemoryWorkspace folder;
  // The list and the expected rows go from 50 to 100, an order that sorting the counts as text
  // would turn round.
  writeSummary(folder, "S", "Scenario50-1.txt\nScenario100-1.txt\n", "300");
  writeDynamicScenario(folder, "Scenario50-1", 300, 2);
  writeDynamicScenario(folder, "Scenario100-1", 300, 5);
  ASSERT_EQ(folder.run("5\n.\nS Dynamic\n").exitStatus, 0);
  const std::string workbook = folder.read("S.summary/S.spreadsheet.xml");
  EXPECT_NE(workbook.find("<ss:Worksheet ss:Name=\"Stats at 300 Seconds\">"), std::string::npos);
  EXPECT_NE(workbook.find(">Total Links Broken in 300s<"), std::string::npos);
  // This title stands on both topology sheets and rowOf() reads the first. The scenario has the
  // same value at each step, so the sheet makes no difference.
  EXPECT_EQ(rowOf(workbook, "Average Number of Neighbours", 50), "50 2 2 ");
  EXPECT_EQ(rowOf(workbook, "Average Number of Neighbours", 100), "100 5 5 ");
}

TEST(DynamicWorkbook, StopsBeforeWritingAnything) {
  MemoryWorkspace folder;
  writeDynamicScenario(folder, "Scenario10-1", 3, 1);
  writeDynamicScenario(folder, "Scenario10-2", 1, 1);  // too short for run time 3
  // Step lines without a trailer: the reader comes to the end without finding "Total", and that is
  // reported in the same words as a file that can't be opened.
  folder.write("Scenario10-3 output/links.txt", stepFile(3, "0 0"));
  writeDynamicScenario(folder, "Scenario10-5", 3, 1);
  // The trailer is there, but its first value is a word, which gives the message for a bad number
  // instead of the one for a missing file.
  folder.write("Scenario10-5 output/links.txt", stepFile(3, "0 0") + "Total added links: many\nTotal broken links: 2\n"
               "Average links added per sec: 0.5\nAverage links broken per sec: 0.25\n");
  writeDynamicScenario(folder, "Scenario10-6", 3, 1);
  // The bad value is at step 0 and the file does reach step 3, so the first sample is checked as
  // well as step M.
  folder.write("Scenario10-6 output/diameter.txt", "0 x 100\n1 2 100\n2 2 100\n3 2 100\n");
  const struct {
    std::string files, runTime, log;
  } cases[] = {
      {"Scenario10-1.txt\nScenario10-26.txt\n", "3", "Number of scenarios exceeds limit\n"},
      {"Scenario10-1.txt\nrun7.txt\n", "3", "Scenario name does not follow Scenario<N>-<k>.txt: run7.txt\n"},
      {"Scenario10-1.txt\n", "", "Unable to open run time file:\n./P.summary\\run_time.txt\n"},
      {"Scenario10-1.txt\nScenario10-2.txt\n", "3", "Unable to open components file:\n./Scenario10-2 output\\components.txt\n"},
      {"Scenario10-3.txt\n", "3", "Unable to open links file:\n./Scenario10-3 output\\links.txt\n"},
      {"Scenario10-4.txt\n", "3", "Unable to open links file:\n./Scenario10-4 output\\links.txt\n"},
      {"\n", "3", "No scenario listed in:\n./P.summary\\files.txt\n"},
      {"Scenario10-5.txt\n", "3", "Not a number in:\n./Scenario10-5 output\\links.txt\n"},
      {"Scenario10-6.txt\n", "3", "Not a number in:\n./Scenario10-6 output\\diameter.txt\n"},
  };
  for (const auto& c : cases) {
    // writeSummary() leaves an old run time in place when given none, so without this the case
    // that expects a missing file would find the "3" of the case before it.
    folder.files().removeFile("P.summary/run_time.txt");
    writeSummary(folder, "P", c.files, c.runTime);
    const ToolRun run = folder.run("5\n./\nP Dynamic\n");
    EXPECT_EQ(run.exitStatus, 1) << c.log;
    // The whole log is compared, so a second message or a progress line would also fail the test.
    EXPECT_EQ(folder.read("out.put"), c.log);
    EXPECT_FALSE(folder.exists("P.summary/P.spreadsheet.xml")) << c.log;
  }
  // Takes away the list that the cases left, for the last check below. The folder "nowhere" fails
  // earlier, at the path check, before a list is looked for.
  for (const char* name : {"files.txt", "run_time.txt"}) folder.files().removeFile(std::string("P.summary/") + name);
  const ToolRun missing = folder.run("5\nnowhere\nP Static\n");
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(folder.read("out.put"), "\n\nThe file path is not valid\n\n");
  const ToolRun noList = folder.run("5\n.\nP Static\n");
  EXPECT_EQ(noList.exitStatus, 1);
  // A folder given as "." gets a backslash added, while "./" in the cases above kept its own
  // separator; hence ".\\P.summary" here and "./P.summary" there.
  EXPECT_EQ(folder.read("out.put"), "Unable to open file_names file:\n.\\P.summary\\files.txt\n");
}

TEST(StaticWorkbook, OneSheetOfFirstNumbersWithoutRunTime) {
  MemoryWorkspace folder;
  // No run time is written, so the test would fail if the static workbook came to need one.
  writeSummary(folder, "St", "Scenario10-1.txt\nScenario10-2.txt\n", "");
  // Only the components differ between the replicates, giving (3 + 5) / 2 = 4. The other files are
  // alike, so their average equals both values.
  for (const auto& [base, components] : std::map<std::string, std::string>{{"Scenario10-1", "3"}, {"Scenario10-2", "5"}}) {
    const std::string out = base + " output/";
    folder.write(out + "components.txt", components);
    folder.write(out + "average_neighbours.txt", "1.5");
    // The second number of this file and of the diameter's must be left out: a row showing 310 or
    // 700 would mean that more than the first was taken.
    folder.write(out + "average_path_length.txt", "2.5 310");
    folder.write(out + "diameter.txt", "4 700");
  }
  ASSERT_EQ(folder.run("5\n.\nSt Static\n").exitStatus, 0);
  const std::string path = "St.summary/St.spreadsheet.xml";
  const std::string workbook = folder.read(path);
  EXPECT_EQ(rowOf(workbook, "Number of Connected Components", 10), "10 4 3 5 ");
  EXPECT_EQ(rowOf(workbook, "Average Path Length (Hops)", 10), "10 2.5 2.5 2.5 ");
  EXPECT_EQ(rowOf(workbook, "Network Diameter (Hops)", 10), "10 4 4 4 ");
  EXPECT_NE(workbook.find("    </ss:Styles>\n\t<ss:Worksheet ss:Name=\"Static Stats\">\n"), std::string::npos);
  // "</ss:Workbook>" and its line break are 15 characters, so this checks that nothing follows the
  // footer.
  EXPECT_EQ(workbook.substr(workbook.size() - 15), "</ss:Workbook>\n");
  if (std::system("command -v xmllint >/dev/null") == 0) {
    EXPECT_TRUE(isWellFormed(workbook));
  }
}

TEST(StaticWorkbook, AWorkbookThatCannotBeWrittenLeavesNoPartialFile) {
  MemoryWorkspace folder;
  writeSummary(folder, "W", "Scenario10-1.txt\nScenario10-2.txt\n", "");
  for (const char* base : {"Scenario10-1", "Scenario10-2"}) {
    const std::string out = std::string(base) + " output/";
    for (const char* name : {"components.txt", "average_neighbours.txt", "average_path_length.txt", "diameter.txt"}) {
      folder.write(out + name, "1");
    }
  }
  // The folder has the workbook's own name and isn't empty, so a file can't be moved over it. The
  // statistics are all readable, which leaves the writing as the only step that can fail.
  folder.makeFolder("W.summary/W.spreadsheet.xml/taken");  // a folder in the way
  const ToolRun run = folder.run("5\n.\nW Static\n");
  EXPECT_EQ(run.exitStatus, 1);
  // The message names the final path, not that of the temporary file, which must be gone as well.
  EXPECT_EQ(folder.read("out.put"), "Unable to create spreadsheet:\n.\\W.summary\\W.spreadsheet.xml\n");
  EXPECT_FALSE(folder.exists("W.summary/W.spreadsheet.xml.tmp"));
}
