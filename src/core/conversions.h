// Text-to-number conversions with the program's one exception type, and the "EXIT" test.
#pragma once

#include <stdexcept>
#include <string>


// Raised when a text does not begin with a number; what() is convertToDouble("<text>").
class BadConversion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the number at the start of text (leading whitespace skipped, trailing text ignored):
// " 2.5" gives 2.5, "12 13.5" gives 12, "3.7abc" gives 3.7. Throws BadConversion otherwise.
double convertToDouble(const std::string& text);
// The same for an int: "3.7" gives 3, "-5abc" gives -5. The message prefix is also
// convertToDouble(".
int convertToInt(const std::string& text);

// True when text upper-cased (a to z only) is exactly "EXIT": "exit", "Exit", not "exit ".
bool isExitWord(const std::string& text);
