// Conversions through a string stream, as the command file values are read.
#include "core/conversions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <type_traits>

namespace {

// Skips leading white space and ignores what follows the number, so "12abc" read as an int gives
// 12. Text that does not start with a number throws BadConversion.
template <typename Number>
Number convert(const std::string& text) {
  std::istringstream in(text);
  Number value{};
  if (!(in >> value)) throw BadConversion("convertToDouble(\"" + text + "\")", text);
  return value;
}

// Tries from_chars first, which needs no stream or string copy. A word it does not take, such as
// "+5" or a number out of range, goes to convert, which then decides between a value and an
// exception.
template <typename Number>
Number leading(std::string_view word) {
  Number value{};
  if (startsLikeNumber(word)) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc() && end != word.data()) return value;
  }
  return convert<Number>(std::string(word));
}

}  // namespace

// Keeps words such as "inf" and "nan" away from from_chars, which would read them as doubles.
bool startsLikeNumber(std::string_view word) {
  const size_t digit = (!word.empty() && word[0] == '-') ? 1 : 0;
  return digit < word.size() && (std::isdigit(static_cast<unsigned char>(word[digit])) || word[digit] == '.');
}

double leadingDouble(std::string_view word) { return leading<double>(word); }

int leadingInt(std::string_view word) { return leading<int>(word); }

// The word must be a number to its last character: "12.5s" gives an empty result. The plus is
// removed because from_chars does not accept one, and infinity and NaN are refused.
std::optional<double> wholeNumber(std::string_view word) {
  if (!word.empty() && word[0] == '+') word.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Differs from wholeNumber in two ways: "inf" and "nan" are valid values here, and a leading plus
// is not.
std::optional<double> statisticNumber(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Stops at the first character that is no digit and does not throw: "-12.7" gives -12, and text
// without leading digits gives 0. Adding up in a double lets long digit runs lose precision
// instead of overflowing an integer.
double leadingWholeNumber(std::string_view text) {
  size_t position = text.find_first_not_of(" \t");
  if (position == std::string_view::npos) return 0;
  const bool negative = text[position] == '-';
  if (text[position] == '-' || text[position] == '+') ++position;
  double value = 0;
  for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])); ++position) {
    value = value * 10 + (text[position] - '0');
  }
  return negative ? -value : value;
}

double convertToDouble(const std::string& text) { return convert<double>(text); }

int convertToInt(const std::string& text) { return convert<int>(text); }

// Ignores the case of ASCII letters, but the whole text must match: "Exit" does, "exit " with a
// space does not.
bool isExitWord(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper == "EXIT";
}
