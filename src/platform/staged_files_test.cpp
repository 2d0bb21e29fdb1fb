// Files that replace their earlier versions together, or not at all.
#include "platform/staged_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

TEST(StagedFiles, NothingIsInPlaceBeforeCommitAndAllIsAfter) {
  TempFolder folder;
  writeFile(folder.file("a.txt"), "old a");
  platform::StagedFiles staged(platform::disk());
  *staged.create(folder.file("a.txt")) << "new a";
  *staged.create(folder.file("b.txt")) << "new b";
  EXPECT_EQ(readFile(folder.file("a.txt")), "old a");
  EXPECT_FALSE(fs::exists(folder.path() / "b.txt"));
  EXPECT_TRUE(fs::exists(folder.path() / "a.txt.tmp"));
  EXPECT_FALSE(staged.commit());
  EXPECT_EQ(readFile(folder.file("a.txt")), "new a");
  EXPECT_FALSE(fs::exists(folder.path() / "a.txt.tmp"));
}

TEST(StagedFiles, OneFileThatCannotBeMadeLeavesEveryEarlierFileAndNoTemporary) {
  TempFolder folder;
  writeFile(folder.file("a.txt"), "old a");
  fs::create_directories(folder.path() / "b.txt.tmp" / "in the way");
  {
    platform::StagedFiles staged(platform::disk());
    *staged.create(folder.file("a.txt")) << "new a";
    EXPECT_EQ(staged.create(folder.file("b.txt")), nullptr);
    const auto failed = staged.commit();
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, folder.file("b.txt"));
  }
  EXPECT_EQ(readFile(folder.file("a.txt")), "old a");
  EXPECT_FALSE(fs::exists(folder.path() / "a.txt.tmp"));

  // Dropped without a commit: the temporaries go, the earlier file stays.
  {
    platform::StagedFiles staged(platform::disk());
    *staged.create(folder.file("a.txt")) << "new a";
  }
  EXPECT_EQ(readFile(folder.file("a.txt")), "old a");
  EXPECT_FALSE(fs::exists(folder.path() / "a.txt.tmp"));
}
