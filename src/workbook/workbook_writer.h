// Writes an XML Spreadsheet 2003 workbook: a header with three cell styles, worksheets, and in
// each worksheet a column of statistic blocks, one table per statistic with a row per node count
// and a column per replicate:
//
//   Number of Connected Components          (title, style HEADER)
//   Nodes | Average | 1 | 2                 (style ROW)
//   50    | 1.5     | 1 | 2                 (node count and average in style COLUMN)
//
// A replicate that was not read is an empty cell; the average is the mean of the others.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/filesystem.h"

struct StatisticRow {
  int nodeCount = 0;
  std::vector<std::optional<double>> replicates;  // one per replicate 1..R; empty when not read
};

struct StatisticBlock {
  std::string title;
  int replicateCount = 0;  // R: the column heads 1..R
  std::vector<StatisticRow> rows;  // ascending node counts
};

class WorkbookWriter {
 public:
  explicit WorkbookWriter(std::ostream& out) : out_(out) {}

  void writeHeader();
  void beginWorksheet(const std::string& name);
  void writeBlock(const StatisticBlock& block);
  void writeBlockSeparator();  // three empty rows, between two blocks of a worksheet
  void endWorksheet();
  void writeFooter();

  // One worksheet: its frame and its blocks with separators between them.
  void writeWorksheet(const std::string& name, const std::vector<StatisticBlock>& blocks);

 private:
  void cell(const char* style, const std::string& type, const std::string& content);
  void emptyCell();

  std::ostream& out_;
};

// Writes a workbook to path through a temporary file beside it, renamed over path only when
// complete. False when it could not be written (nothing is left at path then, or the old file).
bool writeWorkbookFile(platform::FileSystem& files, const std::string& path,
                       const std::function<void(WorkbookWriter&)>& write);
