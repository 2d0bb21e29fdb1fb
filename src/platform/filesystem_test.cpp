#include "platform/filesystem.h"

#include <gtest/gtest.h>

#include "test_support.h"

using testing_support::TempFolder;
using testing_support::writeFile;

TEST(Wildcard, MatchesNamesEndingExactlyWithTheExtension) {
  const struct {
    const char* name;
    const char* wildcard;
    bool matches;
  } cases[] = {
      {"a.txt", "*.txt", true},      {"A.TXT", "*.txt", false},   {"a.txt2", "*.txt", false},
      {".txt", "*.txt", true},       {"run.1.trj", "*.trj", true}, {"abc", "a?c", true},
      {"a.txt.txt", "*.txt", true},  {"anything", "*", true},     {"ab", "a?c", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::matchesWildcard(c.name, c.wildcard), c.matches) << c.name << " " << c.wildcard;
  }
}

TEST(DirectoryListing, SortsCaseInsensitivelyThenByBytesAndSkipsFolders) {
  TempFolder folder;
  for (const char* name : {"b.txt", "B.txt", "a.txt", "C.txt", "c.TXT", "d.txt2"}) {
    writeFile(folder.file(name), "x");
  }
  std::filesystem::create_directory(folder.path() / "e.txt");
  const auto names = platform::listDirectory(folder.path().string(), "*.txt");
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"a.txt", "B.txt", "b.txt", "C.txt"}));
  EXPECT_FALSE(platform::listDirectory(folder.file("missing"), "*.txt"));
}

TEST(MakeDirectory, TellsEachOutcome) {
  TempFolder folder;
  const std::string created = folder.file("run1 output");
  EXPECT_EQ(platform::makeDirectory(created), platform::FolderCreation::Created);
  EXPECT_EQ(platform::makeDirectory(created), platform::FolderCreation::AlreadyExists);
  EXPECT_EQ(platform::makeDirectory(folder.file("missing/child")), platform::FolderCreation::ParentMissing);
  writeFile(folder.file("plain"), "x");
  EXPECT_EQ(platform::makeDirectory(folder.file("plain")), platform::FolderCreation::Failed);
  EXPECT_TRUE(platform::isDirectory(created));
  EXPECT_TRUE(platform::pathExists(folder.file("plain")));
  EXPECT_FALSE(platform::isDirectory(folder.file("plain")));
}

TEST(NativePath, BackslashesAreSeparators) {
  TempFolder folder;
  platform::makeDirectory(folder.file("run1 output"));
  const std::string windowsStyle = folder.path().string() + "\\run1 output\\trace.txt";
  { std::ofstream out = platform::openForWriting(windowsStyle); out << "12"; }
  EXPECT_EQ(testing_support::readFile(folder.file("run1 output/trace.txt")), "12");
  EXPECT_TRUE(platform::isDirectory(folder.path().string() + "\\run1 output\\"));
}
