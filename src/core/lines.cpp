// CR-tolerant line reading and the one tokenizer.
#include "core/lines.h"

#include <algorithm>

namespace {

// Splits text at blanks and tabs or at a chosen separator. splitWords returns views, which stay
// valid only as long as the caller's text, while splitFields copies its trimmed fields.
constexpr std::string_view kBlanks = " \t";

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  stripCarriageReturn(line);
  return true;
}

std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t position = 0;
  while ((position = text.find_first_not_of(kBlanks, position)) != std::string_view::npos) {
    // The last word has no blank after it; min turns npos into the text's size, so the next search
    // starts at the end and stops the loop.
    const size_t end = std::min(text.find_first_of(kBlanks, position), text.size());
    words.push_back(text.substr(position, end - position));
    position = end;
  }
  return words;
}

std::vector<std::string> splitFields(std::string_view text, char separator) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1) {
    fields.emplace_back(trimmed(text.substr(start, at - start)));
  }
  // What follows the last separator is a field even when empty, so n separators give n + 1 fields
  // and an empty text gives one.
  fields.emplace_back(trimmed(text.substr(start)));
  return fields;
}
