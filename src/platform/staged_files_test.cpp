// Files that replace their earlier versions together, or not at all.
#include "platform/staged_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "platform/memory_file_system.h"

#include "test_support.h"

using namespace testing_support;
namespace fs = std::filesystem;

// a.txt has an earlier version and b.txt has none, so a single commit takes both paths: one file
// set aside and replaced, the other moved to a free name.
TEST(StagedFiles, NothingIsInPlaceBeforeCommitAndAllIsAfter) {
  TempFolder folder;
  writeFile(folder.file("a.txt"), "old a");
  platform::StagedFiles staged(platform::disk());
  *staged.create(folder.file("a.txt")) << "new a";
  *staged.create(folder.file("b.txt")) << "new b";
  EXPECT_EQ(readFile(folder.file("a.txt")), "old a");
  EXPECT_FALSE(fs::exists(folder.path() / "b.txt"));
  EXPECT_TRUE(fs::exists(folder.path() / "a.txt.tmp"));
  // commit returns the path that failed, so an empty optional, which tests as false, is the
  // success.
  EXPECT_FALSE(staged.commit());
  EXPECT_EQ(readFile(folder.file("a.txt")), "new a");
  EXPECT_FALSE(fs::exists(folder.path() / "a.txt.tmp"));
}

TEST(StagedFiles, OneFileThatCannotBeMadeLeavesEveryEarlierFileAndNoTemporary) {
  TempFolder folder;
  writeFile(folder.file("a.txt"), "old a");
  // A folder that is not empty holds the temporary's name, so opening b.txt.tmp for writing fails
  // while a.txt.tmp beside it succeeds.
  fs::create_directories(folder.path() / "b.txt.tmp" / "in the way");
  {
    platform::StagedFiles staged(platform::disk());
    *staged.create(folder.file("a.txt")) << "new a";
    // The failed entry stays in the set with a null stream, which is how commit can name b.txt
    // afterwards although nothing was written for it.
    EXPECT_EQ(staged.create(folder.file("b.txt")), nullptr);
    const auto failed = staged.commit();
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, folder.file("b.txt"));
  }
  EXPECT_EQ(readFile(folder.file("a.txt")), "old a");
  EXPECT_FALSE(fs::exists(folder.path() / "a.txt.tmp"));

  // Dropped without a commit: the temporaries go, the earlier file stays.
  {
    // The destructor at the end of this block calls discard, which closes the stream and then
    // removes a.txt.tmp.
    platform::StagedFiles staged(platform::disk());
    *staged.create(folder.file("a.txt")) << "new a";
  }
  EXPECT_EQ(readFile(folder.file("a.txt")), "old a");
  EXPECT_FALSE(fs::exists(folder.path() / "a.txt.tmp"));
}

TEST(StagedFiles, AMoveThatFailsPutsTheWholeEarlierSetBack) {
  TempFolder folder;
  writeFile(folder.file("a.txt"), "old a");
  writeFile(folder.file("c.txt"), "old c");
  fs::create_directories(folder.path() / "b.txt" / "in the way");  // a folder where b goes
  platform::StagedFiles staged(platform::disk());
  // b.txt has to come last: by then a.txt and c.txt are replaced and new.txt is moved, so the
  // rollback must both restore earlier files and remove one that had none.
  for (const char* name : {"a.txt", "c.txt", "new.txt", "b.txt"}) *staged.create(folder.file(name)) << "new";
  bool moveFailed = false;
  const auto failed = staged.commit(&moveFailed);
  ASSERT_TRUE(failed);
  EXPECT_EQ(*failed, folder.file("b.txt"));
  EXPECT_TRUE(moveFailed);
  EXPECT_EQ(readFile(folder.file("a.txt")), "old a");
  EXPECT_EQ(readFile(folder.file("c.txt")), "old c");
  EXPECT_FALSE(fs::exists(folder.path() / "new.txt"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename().string());
  // directory_iterator gives no fixed order, so the names are sorted before comparing. Listing the
  // whole folder also catches a leftover .tmp or .earlier file.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST(MemoryFileSystem, TwoThreadsWritingOneFileLeaveOneWholeText) {
  platform::MemoryFileSystem files;
  const auto writeAll = [&](char letter) {
    for (int round = 0; round < 20; ++round) {
      platform::StagedFiles staged(files);
      if (std::ostream* out = staged.create("shared.txt")) {
        for (int k = 0; k < 2000; ++k) *out << letter;
      }
      // The result is dropped because both threads stage under the same name, shared.txt.tmp; what
      // counts is the text found after the joins, not which commits succeeded.
      staged.commit();
    }
  };
  std::thread first(writeAll, 'a'), second(writeAll, 'b');
  first.join();
  second.join();
  // A missing file becomes an empty text, which matches neither writer and so fails the check
  // below.
  const std::string text = files.text("shared.txt").value_or("");
  // Each writer's text is whole; the one put in place last is the file's.
  EXPECT_TRUE(text == std::string(2000, 'a') || text == std::string(2000, 'b')) << text.size();
}
