// Conversions through a string stream, as the command file values are read.
#include "core/conversions.h"

#include <sstream>

namespace {

template <typename Number>
Number convert(const std::string& text) {
  std::istringstream in(text);
  Number value{};
  if (!(in >> value)) throw BadConversion("convertToDouble(\"" + text + "\")");
  return value;
}

}  // namespace

double convertToDouble(const std::string& text) { return convert<double>(text); }

int convertToInt(const std::string& text) { return convert<int>(text); }

bool isExitWord(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper == "EXIT";
}
