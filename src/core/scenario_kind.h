// The scenario kind named by an extension word of the command file.
#pragma once

#include <string>

// "NS2" for ".txt", "OPNET" for ".xml", "CORE" for ".imn"; empty for any other extension.
std::string scenarioKindOf(const std::string& extension);
