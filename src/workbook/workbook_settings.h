// The settings of a workbook, read once from the command file.
#pragma once

#include <string>

struct WorkbookSettings {
  std::string folder;   // the folder of scenarios
  std::string pattern;  // names the summary folder "<pattern>.summary" and the workbook
  std::string outputRoot;  // where the summary and the output folders lie; empty: in folder
};
