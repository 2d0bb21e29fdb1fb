// The run log's line flushing and the line a failed run shows on the console.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/run_log.h"
#include "test_support.h"

using namespace testing_support;

TEST(RunLog, EachLineIsInTheFileAsSoonAsItEnds) {
  TempFolder folder;
  RunLogStream log;
  ASSERT_TRUE(log.open(platform::disk(), folder.file("out.put")));
  // The two pieces are separate writes: the first ends a line and is flushed, while "half" waits
  // for its line end.
  log << "first line\n" << "half";
  EXPECT_EQ(readFile(folder.file("out.put")), "first line\n");
  log << " and the rest\n";
  EXPECT_EQ(readFile(folder.file("out.put")), "first line\nhalf and the rest\n");
}

TEST(RunLog, TheFirstFailureIsTheOneTheConsoleNames) {
  RunContext context;
  // The leading empty lines check that the failure's first line with text is chosen, not simply
  // its first line.
  recordFailure(context, "\n\nThe file path is not valid\n\n");
  recordFailure(context, "Unable to open file: b.txt\n");
  EXPECT_EQ(failureLine(context), "The file path is not valid");
}

TEST(RunLog, WithoutAKeptFailureTheLastLogLineIsNamed) {
  TempFolder folder;
  const auto previous = std::filesystem::current_path();
  // The log's default path is relative, so both opening it and reading it back depend on the
  // working directory.
  std::filesystem::current_path(folder.path());
  {
    // The inner scope closes the log before the working directory is restored.
    RunContext context;
    openRunLog(context);
    context.runLog << "Getting scenario run time...\nsomething went wrong\n\n";
    EXPECT_EQ(failureLine(context), "something went wrong");
  }
  std::filesystem::current_path(previous);
}
