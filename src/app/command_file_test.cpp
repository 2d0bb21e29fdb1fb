/*
 * Feeds command file texts to the readers through string streams and compares the values, the name
 * of the failed value and the message. Most tests loop over a table of texts and print the text
 * when a check fails, so a new case is usually one more row. A fresh ValueReader is made for each
 * text because a reader that has failed once stays failed.
 */
#include "app/command_file.h"

#include <gtest/gtest.h>

#include <sstream>

// The rows cover blank lines before the operation, extra words after it, carriage returns, and
// blanks inside the path. "01" must come back as "01": the operation is text, so its leading zero
// is kept.
TEST(CommandHead, ReadsTheFirstWordAndTheNextLineWhole) {
  const struct {
    const char* text;
    const char* operation;
    const char* path;
  } cases[] = {
      {"2\nrun1 output\\run1_out.txt\n", "2", "run1 output\\run1_out.txt"},
      {"\n\n  1 more words\nD:/sc/run1.txt\n", "1", "D:/sc/run1.txt"},
      {"2\r\nfolder with blanks\\t.txt\r\n", "2", "folder with blanks\\t.txt"},
      {"01\npath\n", "01", "path"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    const auto head = readCommandHead(in);
    ASSERT_TRUE(head) << c.text;
    EXPECT_EQ(head->operation, c.operation);
    EXPECT_EQ(head->path, c.path);
  }
  // With only whitespace in the stream the first extraction fails, which is the one case that
  // gives no head.
  std::istringstream empty(" \n\n");
  EXPECT_FALSE(readCommandHead(empty));
}

TEST(ValueReader, TraceValuesOnOneLineOrManyAndSnapshotTimeOnlyWhenWanted) {
  std::istringstream oneLine("0 true 100\n");
  ValueReader values(oneLine);
  const TraceCommand command = readTraceCommand(values);
  EXPECT_EQ(values.missing(), nullptr);
  EXPECT_EQ(command.runTimeLimit, 0);
  EXPECT_TRUE(command.snapshotWanted);
  EXPECT_EQ(command.snapshotTime, 100);

  // A snapshot word of "false" must leave the 7 in the stream; reading the stream directly
  // afterwards shows where the reader stopped.
  std::istringstream noSnapshot("20\nfalse\n7\n");
  ValueReader more(noSnapshot);
  const TraceCommand other = readTraceCommand(more);
  EXPECT_FALSE(other.snapshotWanted);
  EXPECT_EQ(other.snapshotTime, 0);
  std::string rest;
  noSnapshot >> rest;
  EXPECT_EQ(rest, "7");  // nothing more was read
}

// "5 True" fails at snapshotTime, not at the snapshot word: case is ignored, so the snapshot is
// wanted and its time is then missing. "5 FALSE" is complete with two values, because no time is
// read.
TEST(ValueReader, NamesTheFirstMissingOrNonNumericValue) {
  const struct {
    const char* text;
    const char* missing;
  } cases[] = {
      {"", "runTimeLimit"},          {"abc true 3", "runTimeLimit"},
      {"5", "snapshot word"},        {"5 true", "snapshotTime"},
      {"5 true x", "snapshotTime"},  {"5 True", "snapshotTime"},
      {"5 yes 3", "snapshot word"},  {"5 FALSE", nullptr},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    ValueReader values(in);
    readTraceCommand(values);
    if (c.missing == nullptr) {
      EXPECT_EQ(values.missing(), nullptr) << c.text;
    } else {
      ASSERT_NE(values.missing(), nullptr) << c.text;
      EXPECT_STREQ(values.missing(), c.missing) << c.text;
    }
  }
}

// Two checks give the same message. 1e400 does not fit a double and fails in extraction; 1e300 and
// 3e9 do fit and fail against the int limit. The integers fail in extraction, one at each end of
// the range. The last row holds exactly 2147483647, the largest range accepted.
TEST(ValueReader, NumbersTooLargeForWhatHoldsThemAreOutOfRange) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"1 1e300 true .txt single 0 -1 -1", "Invalid command file: transmissionRange out of range\n"},
      {"1 1e400 true .txt single 0 -1 -1", "Invalid command file: transmissionRange out of range\n"},
      {"3e9 250 true .txt single 0 -1 -1", "Invalid command file: refreshInterval out of range\n"},
      {"1 250 true .txt single 0 99999999999 -1", "Invalid command file: areaLimitX out of range\n"},
      {"1 250 true .txt single 0 -1 -99999999999", "Invalid command file: areaLimitY out of range\n"},
      {"1 2147483647 true .txt single 0 -1 -1", ""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    ValueReader values(in);
    readConversionCommand(values);
    // An empty problem means that all eight values were read, so this one comparison covers both
    // success and failure.
    EXPECT_EQ(values.problem(), c.problem) << c.text;
  }
}

TEST(ValueReader, WordsIgnoreCaseAndAnyOtherWordIsNamedInTheProblem) {
  const struct {
    const char* text;
    const char* mode;     // as returned, or nullptr when refused
    const char* problem;  // the message when refused
  } cases[] = {
      {"single", "single", ""},
      {"Single", "single", ""},
      {"MULTIPLE", "multiple", ""},
      {"singel", nullptr, "Invalid command file: mode word must be single or multiple, not \"singel\"\n"},
      {"", nullptr, "Invalid command file: mode word missing or not a number\n"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    ValueReader values(in);
    // Calls choice() directly, so the text holds just the one word. Empty text fails in word(),
    // before any comparison, and so gets the general message instead of the list of allowed words.
    const std::string mode = values.choice("mode word", "single", "multiple");
    if (c.mode != nullptr) {
      EXPECT_EQ(values.missing(), nullptr) << c.text;
      EXPECT_EQ(mode, c.mode) << c.text;
    } else {
      EXPECT_EQ(values.problem(), c.problem) << c.text;
    }
  }
}

TEST(ValueReader, ReadsEveryOperationsValues) {
  std::istringstream conversion("1 250\ntrue\n.txt\nsingle\n0\n-1 -1\n");
  ValueReader first(conversion);
  const ConversionCommand convert = readConversionCommand(first);
  EXPECT_EQ(first.missing(), nullptr);
  EXPECT_EQ(convert.transmissionRange, 250);
  EXPECT_TRUE(convert.analyse);
  EXPECT_EQ(convert.mode, "single");
  // The reader passes -1 through as an ordinary number; giving it a meaning is left to the code
  // that uses the command.
  EXPECT_EQ(convert.areaLimitY, -1);

  // The pattern must keep its inner blank and lose the carriage return. The text stops after
  // "Dynamic", so the run time is reported missing while the pattern read before it stays filled
  // in.
  std::istringstream summary("Scenario5.* run\r\n.txt Dynamic\n");
  ValueReader second(summary);
  const SummaryCommand summarise = readSummaryCommand(second);
  EXPECT_STREQ(second.missing(), "requestedRunTime");
  EXPECT_EQ(summarise.scenarioPattern, "Scenario5.* run");

  std::istringstream staticValues("true 250 .imn multiple");
  ValueReader third(staticValues);
  const StaticCommand analyse = readStaticCommand(third);
  EXPECT_EQ(third.missing(), nullptr);
  EXPECT_TRUE(analyse.dotWanted);
  EXPECT_EQ(analyse.rangeMetres, 250);
  EXPECT_EQ(analyse.mode, "multiple");
}
