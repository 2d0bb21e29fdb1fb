/*
 * Checks the writer's text by sending it to string streams, so no file is touched. Two expected
 * strings, the header and one example block, are put together with worksheet frames and separators
 * and compared whole, which makes each tab and newline part of the contract. The averaging and
 * empty-block cases look for fragments or compare the tail of the text instead, because the rest
 * is already covered by the whole comparisons.
 */
#include "workbook/workbook_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Spelled out rather than built from the writer, so a change to the header must be made here too.
// The mix of tabs and spaces is part of what is compared.
const std::string kHeader =
    "<?xml version=\"1.0\"?>\n"
    "<ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
    "    <ss:Styles>\n"
    "        <ss:Style ss:ID=\"ROW\">\n"
    "\t\t\t<ss:Interior ss:Color=\"#C2D69A\" ss:Pattern=\"Solid\"/>\n"
    "        </ss:Style>\n"
    "        <ss:Style ss:ID=\"COLUMN\">\n"
    "\t\t\t<ss:Interior ss:Color=\"#D7E4BC\" ss:Pattern=\"Solid\"/>\n"
    "        </ss:Style>\n"
    "        <ss:Style ss:ID=\"HEADER\">\n"
    "            <ss:Font ss:Size=\"18\" ss:FontName=\"Calibri\"/>\n"
    "        </ss:Style>\n"
    "    </ss:Styles>\n";

// The block of two replicates and one node count 50 whose replicates hold 1 and 2.
const std::string kExampleBlock =
    "\t\t\t<ss:Row>\n"
    "\t\t\t\t<ss:Cell ss:StyleID=\"HEADER\">\n\t\t\t\t\t<ss:Data ss:Type=\"String\">Number of Connected Components</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t</ss:Row>\n"
    "\t\t\t<ss:Row>\n"
    "\t\t\t\t<ss:Cell ss:StyleID=\"ROW\">\n\t\t\t\t\t<ss:Data ss:Type=\"String\">Nodes</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t\t<ss:Cell ss:StyleID=\"ROW\">\n\t\t\t\t\t<ss:Data ss:Type=\"String\">Average</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t\t<ss:Cell ss:StyleID=\"ROW\">\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">1</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t\t<ss:Cell ss:StyleID=\"ROW\">\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">2</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t</ss:Row>\n"
    "\t\t\t<ss:Row>\n"
    "\t\t\t\t<ss:Cell ss:StyleID=\"COLUMN\">\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">50</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t\t<ss:Cell ss:StyleID=\"COLUMN\">\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">1.5</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t\t<ss:Cell>\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">1</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t\t<ss:Cell>\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">2</ss:Data>\n\t\t\t\t</ss:Cell>\n"
    "\t\t\t</ss:Row>\n";

// The data behind kExampleBlock: one row for node count 50, whose average is (1 + 2) / 2 = 1.5.
// The two must change together.
const StatisticBlock kExample{"Number of Connected Components", 2, {{50, {1, 2}}}};

// Counts the places where part begins. The search resumes one character after each match, so
// overlapping matches count as well.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(WorkbookWriter, WholeDocumentOfOneWorksheetWithOneBlock) {
  std::ostringstream out;
  WorkbookWriter writer(out);
  writer.writeHeader();
  // The leading space in the name must come through: the writer puts the name in the attribute
  // untrimmed.
  writer.writeWorksheet(" Stats over Simulation Run", {kExample});
  writer.writeFooter();
  EXPECT_EQ(out.str(), kHeader + "\t<ss:Worksheet ss:Name=\" Stats over Simulation Run\">\n\t\t<ss:Table>\n" +
                           kExampleBlock + "\t\t</ss:Table>\n\t</ss:Worksheet>\n</ss:Workbook>\n");
}

TEST(WorkbookWriter, FourBlocksHaveThreeSeparatorsOfThreeEmptyRows) {
  std::ostringstream out;
  WorkbookWriter writer(out);
  writer.writeWorksheet("s", {kExample, kExample, kExample, kExample});
  const std::string separator = "\t\t\t<ss:Row>\n\t\t\t</ss:Row>\n\t\t\t<ss:Row>\n\t\t\t</ss:Row>\n\t\t\t<ss:Row>\n\t\t\t</ss:Row>\n";
  EXPECT_EQ(out.str(), "\t<ss:Worksheet ss:Name=\"s\">\n\t\t<ss:Table>\n" + kExampleBlock + separator + kExampleBlock +
                           separator + kExampleBlock + separator + kExampleBlock + "\t\t</ss:Table>\n\t</ss:Worksheet>\n");
  // Three gaps of three rows make 9. A row with cells does not match, because here the closing tag
  // directly follows the opening one.
  EXPECT_EQ(count(out.str(), "\t\t\t<ss:Row>\n\t\t\t</ss:Row>\n"), 9u);
}

TEST(WorkbookWriter, AveragesOneReplicateAndEmptyBlocks) {
  std::ostringstream out;
  WorkbookWriter writer(out);
  // The first row averages 1 / 3, printed as 0.333333; the second averages 9 / 3, printed as 3
  // without decimals.
  writer.writeBlock({"t", 3, {{10, {1, 0, 0}}, {20, {3, 3, 3}}}});
  EXPECT_NE(out.str().find("<ss:Data ss:Type=\"Number\">0.333333</ss:Data>"), std::string::npos);
  EXPECT_NE(out.str().find("<ss:Data ss:Type=\"Number\">3</ss:Data>"), std::string::npos);

  // A replicate that was not read: an empty cell, and the average of the two that were.
  std::ostringstream gap;
  WorkbookWriter(gap).writeBlock({"t", 3, {{10, {1, std::nullopt, 2}}}});
  // Compares from the node count to the end, which leaves the title and the heads out. The empty
  // cell must stand between 1 and 2, and the average is 3 / 2.
  EXPECT_EQ(gap.str().substr(gap.str().find(">10</ss:Data>")),
            ">10</ss:Data>\n\t\t\t\t</ss:Cell>\n"
            "\t\t\t\t<ss:Cell ss:StyleID=\"COLUMN\">\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">1.5</ss:Data>\n\t\t\t\t</ss:Cell>\n"
            "\t\t\t\t<ss:Cell>\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">1</ss:Data>\n\t\t\t\t</ss:Cell>\n"
            "\t\t\t\t<ss:Cell/>\n"
            "\t\t\t\t<ss:Cell>\n\t\t\t\t\t<ss:Data ss:Type=\"Number\">2</ss:Data>\n\t\t\t\t</ss:Cell>\n"
            "\t\t\t</ss:Row>\n");

  std::ostringstream single;
  // With one replicate the average equals the value, so 2.5 appears twice: once styled, once
  // plain.
  WorkbookWriter(single).writeBlock({"t", 1, {{7, {2.5}}}});
  EXPECT_EQ(count(single.str(), "ss:StyleID=\"ROW\""), 3u);  // Nodes, Average, 1
  EXPECT_EQ(count(single.str(), ">2.5</ss:Data>"), 2u);    // the average and the value

  std::ostringstream empty;
  // No rows means no average is computed, but the title and the heads for both replicates are
  // still written.
  WorkbookWriter(empty).writeBlock({"t", 2, {}});
  EXPECT_EQ(count(empty.str(), "<ss:Row>"), 2u);  // the title and the column heads only
}
