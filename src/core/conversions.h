// Text-to-number conversions with the program's one exception type, and the "EXIT" test.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>


// Raised when a text does not begin with a number; what() is convertToDouble("<text>").
class BadConversion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // text: what was to be a number.
  BadConversion(const std::string& message, std::string text) : std::runtime_error(message), text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Reads the number at the start of text (leading whitespace skipped, trailing text ignored):
// " 2.5" gives 2.5, "12 13.5" gives 12, "3.7abc" gives 3.7. Throws BadConversion otherwise.
double convertToDouble(const std::string& text);
// The same for an int: "3.7" gives 3, "-5abc" gives -5. The message prefix is also
// convertToDouble(".
int convertToInt(const std::string& text);

// True when word starts with a digit or ".", after an optional "-".
bool startsLikeNumber(std::string_view word);

// The number at the start of a word as convertToDouble (or convertToInt) reads it; the common
// forms are parsed without a string stream. Throws BadConversion like them.
double leadingDouble(std::string_view word);
int leadingInt(std::string_view word);

// A whole word read as a finite number ("15", "0.5", "1e3", "+2"); empty optional for anything
// else ("5;", "abc", "inf", ""). For input that a reader checks rather than takes as it comes.
std::optional<double> wholeNumber(std::string_view word);

// A whole word as the tool writes a statistic: a number, also "nan", "-nan", "inf" and "-inf";
// empty optional for anything else.
std::optional<double> statisticNumber(std::string_view word);

// The optional sign and decimal digits at the start of text (after blanks); 0 without digits:
// whole metres, "1250.75" gives 1250.
double leadingWholeNumber(std::string_view text);

// True when text upper-cased (a to z only) is exactly "EXIT": "exit", "Exit", not "exit ".
bool isExitWord(const std::string& text);
