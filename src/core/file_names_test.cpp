/*
 * Pins the exact path texts that filenames composes, as tables of inputs and expected strings. The
 * separators are compared literally, so a change from backslash to "/" fails even where both would
 * name the same folder. No test touches the disk.
 */
#include "core/file_names.h"

#include <gtest/gtest.h>

TEST(FileNames, StatisticsFolderEndsAfterTheOutputFolderSeparator) {
  // The third case has two folders ending in " output" and must give the inner one. In the fourth
  // the later " output" belongs to the file name, so the earlier one wins. The last has no "
  // output" before a separator and falls back to the first match plus one character, the "s".
  const struct {
    const char* trace;
    const char* folder;
  } cases[] = {
      {"scenarios\\run1 output\\run1_out.txt", "scenarios\\run1 output\\"},
      {"run1 output/run1_out.txt", "run1 output/"},
      {"sim output\\run1 output\\run1_out.txt", "sim output\\run1 output\\"},
      {"a output/b output_out.txt", "a output/"},
      {"x outputs/y_out.txt", "x outputs"},
  };
  for (const auto& c : cases) {
    const auto folder = filenames::statisticsFolder(c.trace);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(folder) << c.trace;
    EXPECT_EQ(*folder, c.folder);
  }
  EXPECT_FALSE(filenames::statisticsFolder("run1/run1_out.txt"));
}

TEST(FileNames, StatisticsFilesAndSnapshotsFollowTheFolder) {
  EXPECT_EQ(filenames::statisticsFile("run1 output\\", filenames::kLinks), "run1 output\\links.txt");
  // "x outputs" is what the fallback yields, without a separator at its end, so one is added.
  EXPECT_EQ(filenames::statisticsFile("x outputs", filenames::kLinks), "x outputs/links.txt");
  EXPECT_EQ(filenames::dynamicSnapshotFile("run1 output/", 20), "run1 output/graphViz_20.dot");
}

TEST(FileNames, AScenarioHasItsFilesBesideIt) {
  const struct {
    const char* folder;
    const char* name;
    const char* input;
    const char* outputFolder;
    const char* trace;
    const char* statistics;
    const char* coreTrajectory;
  } cases[] = {
      {"", "run1.txt", "run1.txt", "run1 output\\", "run1 output\\run1_out.txt", "run1 output/links.txt",
       "run1.scen"},
      {"", "sc\\a.b\\run1.imn", "sc\\a.b\\run1.imn", "sc\\a.b\\run1 output\\", "sc\\a.b\\run1 output\\run1_out.txt",
       "sc\\a.b\\run1 output/links.txt", "sc\\a.b\\run1.scen"},
      {"study\\", "S5-1.txt", "study\\S5-1.txt", "study\\S5-1 output\\", "study\\S5-1 output\\S5-1_out.txt",
       "study\\S5-1 output/links.txt", "study\\S5-1.scen"},
      {"d/", "x.txt.txt", "d/x.txt.txt", "d/x.txt output\\", "d/x.txt output\\x.txt_out.txt", "d/x.txt output/links.txt",
       "d/x.txt.scen"},
  };
  for (const auto& c : cases) {
    // The extension is taken from the last dot, so "x.txt.txt" loses one ".txt" and keeps the stem
    // "x.txt".
    const auto files = filenames::scenarioFiles(c.folder, c.name, std::string(c.name).substr(std::string(c.name).rfind('.')));
    ASSERT_TRUE(files) << c.name;
    EXPECT_EQ(files->input(), c.input);
    EXPECT_EQ(files->outputFolder(), c.outputFolder);
    EXPECT_EQ(files->trace(), c.trace);
    EXPECT_EQ(files->statistics("links.txt"), c.statistics);
    EXPECT_EQ(files->coreTrajectory(), c.coreTrajectory);
  }
  EXPECT_FALSE(filenames::scenarioFiles("", "run1.txt", ".imn"));
}
