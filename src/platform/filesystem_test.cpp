/*
 * Checks wildcard matching on its own, then holds the disk and a MemoryFileSystem to one set of
 * FileSystem expectations, so a difference between them fails on one side. The fixture's parameter
 * picks the side, while path() and write() hide whether a name lies in a temporary folder or in
 * memory. Writes that break off partway are checked in memory alone, where a byte limit can be
 * set.
 */
#include "platform/filesystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/memory_file_system.h"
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
      // Names are taken as they are, whatever characters a wildcard gives a meaning.
      {"*b.txt", "*.txt", true},     {"?b.txt", "*.txt", true},    {"-b.txt", "*.txt", true},
      {"[a].txt", "*.txt", true},    {"**.txt", "*.txt", true},    {"*b.txt", "*.trj", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::matchesWildcard(c.name, c.wildcard), c.matches) << c.name << " " << c.wildcard;
  }
}

// The same checks on the disk (in a temporary folder) and in memory: both sides of the seam
// behave alike.
class FileSystems : public ::testing::TestWithParam<bool> {
 protected:
  platform::FileSystem& files() { return GetParam() ? platform::disk() : static_cast<platform::FileSystem&>(memory_); }
  // In memory the bare name is enough, because the working folder there is "" and exists from the
  // start.
  std::string path(const std::string& name) const { return GetParam() ? folder_.file(name) : name; }
  // A failed assertion here ends only this helper, not the calling test. The stream is destroyed
  // on return, so the text has reached the file before the test looks at it.
  void write(const std::string& name, const std::string& text) {
    const std::unique_ptr<std::ostream> out = files().openForWriting(path(name));
    ASSERT_TRUE(out) << name;
    *out << text;
  }

  // Made for the memory runs too: the scratch file test points TMPDIR at it on both sides.
  TempFolder folder_;
  platform::MemoryFileSystem memory_;
};

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, FileSystems, ::testing::Values(true, false));

// "c.TXT" and "d.txt2" miss the wildcard and "e.txt" is a folder, which leaves four names. "B.txt"
// and "b.txt" tie when case is ignored, so byte order puts "B" first. The disk run needs a file
// system that keeps these two apart.
TEST_P(FileSystems, ListingSortsCaseInsensitivelyThenByBytesAndSkipsFolders) {
  for (const char* name : {"b.txt", "B.txt", "a.txt", "C.txt", "c.TXT", "d.txt2"}) write(name, "x");
  files().makeDirectory(path("e.txt"));
  const auto names = files().listDirectory(GetParam() ? folder_.path().string() : "", "*.txt");
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"a.txt", "B.txt", "b.txt", "C.txt"}));
  EXPECT_FALSE(files().listDirectory(path("missing"), "*.txt"));
}

TEST_P(FileSystems, MakeDirectoryTellsEachOutcome) {
  const std::string created = path("run1 output");
  EXPECT_EQ(files().makeDirectory(created), platform::FolderCreation::Created);
  EXPECT_EQ(files().makeDirectory(created), platform::FolderCreation::AlreadyExists);
  // A trailing separator must not change the outcome, here or in the cases below.
  EXPECT_EQ(files().makeDirectory(created + "\\"), platform::FolderCreation::AlreadyExists);
  EXPECT_EQ(files().makeDirectory(path("missing/child")), platform::FolderCreation::ParentMissing);
  EXPECT_EQ(files().makeDirectory(path("missing/child\\")), platform::FolderCreation::ParentMissing);
  write("plain", "x");
  // A file holding the name gives Failed, so AlreadyExists can be relied on to mean a folder.
  EXPECT_EQ(files().makeDirectory(path("plain")), platform::FolderCreation::Failed);
  EXPECT_EQ(files().makeDirectory(path("plain\\")), platform::FolderCreation::Failed);
  EXPECT_TRUE(files().isDirectory(created));
  EXPECT_TRUE(files().pathExists(path("plain")));
  EXPECT_FALSE(files().isDirectory(path("plain")));
}

TEST_P(FileSystems, BackslashesAreSeparatorsAndFilesReadBackWhatWasWritten) {
  files().makeDirectory(path("run1 output"));
  write("run1 output\\trace.txt", "12");
  const std::unique_ptr<std::istream> in = files().openForReading(path("run1 output/trace.txt"));
  ASSERT_TRUE(in);
  std::string text;
  *in >> text;
  EXPECT_EQ(text, "12");
  EXPECT_TRUE(files().isDirectory(path("run1 output\\")));
  EXPECT_FALSE(files().openForReading(path("run1 output/none.txt")));
  // Opening for writing does not create the folders above the file.
  EXPECT_FALSE(files().openForWriting(path("no folder/x.txt")));
  EXPECT_TRUE(files().replaceFile(path("run1 output/trace.txt"), path("moved.txt")));
  EXPECT_FALSE(files().pathExists(path("run1 output/trace.txt")));
  files().removeFile(path("moved.txt"));
  EXPECT_FALSE(files().pathExists(path("moved.txt")));
}

TEST(MemoryFileSystem, AWriteFailsAtTheChosenByteAndKeepsWhatCameBefore) {
  platform::MemoryFileSystem files;
  // Set before opening, since a stream takes its limit when it is opened.
  files.failWritesAfter("out/a.txt", 5);
  files.addFolder("out");
  const std::unique_ptr<std::ostream> out = files.openForWriting("out\\a.txt");
  ASSERT_TRUE(out);
  *out << "abc";
  EXPECT_TRUE(out->good());
  *out << "defgh";
  // With 3 of 5 bytes used, only "de" of the second write fits, and the short count fails the
  // stream.
  EXPECT_TRUE(out->fail());
  EXPECT_EQ(files.text("out/a.txt"), "abcde");
}

// A scratch file reads back what was written at any place, and leaves no name behind; the disk's
// lies in TMPDIR, and a TMPDIR that cannot take one is named with the system's reason.
TEST_P(FileSystems, AScratchFileReadsBackAnywhereAndLeavesNoName) {
  const char* before = std::getenv("TMPDIR");
  // Copied because setenv may invalidate the pointer; afterwards before only tells whether the
  // variable was set.
  const std::string kept = before ? before : "";
  setenv("TMPDIR", folder_.path().c_str(), 1);
  std::string where, why;
  std::unique_ptr<std::iostream> scratch = files().scratchFile(where, why);
  ASSERT_TRUE(scratch) << why;
  EXPECT_EQ(where, GetParam() ? folder_.path().string() : "memory");
  *scratch << "abcdef";
  // Overwriting from place 2 makes "abXYef", so four bytes from place 1 are "bXYe".
  scratch->seekp(2);
  *scratch << "XY";
  scratch->seekg(1);
  char read[5] = {};
  scratch->read(read, 4);
  EXPECT_EQ(std::string(read, 4), "bXYe");
  // Checked while the stream is still open: the file has no name even during use.
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  if (GetParam()) {
    setenv("TMPDIR", (folder_.path() / "none").c_str(), 1);
    EXPECT_FALSE(files().scratchFile(where, why));
    EXPECT_EQ(why, "No such file or directory");
  }
  before ? setenv("TMPDIR", kept.c_str(), 1) : unsetenv("TMPDIR");
}
