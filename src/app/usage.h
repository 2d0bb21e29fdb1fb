// The short usage and version texts of --help and --version.
#pragma once

#include <ostream>

void printUsage(std::ostream& out);
void printVersion(std::ostream& out);
