#include "core/file_names.h"

#include <gtest/gtest.h>

TEST(FileNames, StatisticsFolderEndsAfterTheOutputFolderSeparator) {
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
    ASSERT_TRUE(folder) << c.trace;
    EXPECT_EQ(*folder, c.folder);
  }
  EXPECT_FALSE(filenames::statisticsFolder("run1/run1_out.txt"));
}

TEST(FileNames, StatisticsFilesAndSnapshotsFollowTheFolder) {
  EXPECT_EQ(filenames::statisticsFile("run1 output\\", filenames::kLinks), "run1 output\\/links.txt");
  EXPECT_EQ(filenames::dynamicSnapshotFile("run1 output/", 20), "run1 output//graphViz_20.dot");
}
