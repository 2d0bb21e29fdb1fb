// Reads a command file and runs the one operation it selects.
#pragma once

#include <istream>
#include <string>

#include "core/run_context.h"

inline constexpr const char* kInvalidOption = "Invalid option. Please enter a value from the list:\n";
// The list that follows it.
inline constexpr const char* kOperationList =
    "1 convert scenarios\n2 analyse one trace\n3 static analysis\n4 summarise\n5 workbook\n";

// Runs the operation of the command file read from in. The outcome decides the exit status.
Outcome runCommandFile(RunContext& context, std::istream& in);

// Opens the command file at path (console message when it cannot be opened), then runs it.
Outcome runCommandFilePath(RunContext& context, const std::string& path);
