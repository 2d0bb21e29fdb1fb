// Line reading and splitting shared by every reader: files written on Windows read the same.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

// std::getline without the trailing carriage return of a CR LF line end.
bool readLine(std::istream& in, std::string& line);

inline void stripCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// True for a control character (a line break, a tab, a carriage return, ...): text that names a
// file on one line, or heads a file, shows it some other way.
inline bool isControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// A title or an id on one line: a line break or another control character would split a header
// whose lines are counted, or a list of one id a line; each becomes "?".
inline std::string oneLine(std::string text) {
  for (char& c : text) {
    if (isControlCharacter(c)) c = '?';
  }
  return text;
}

// Whether text ends with end.
inline bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The words of a line: runs of characters between blanks and tabs ("a \tb " gives a, b). The
// views point into text.
std::vector<std::string_view> splitWords(std::string_view text);

// The fields between separators, blanks and tabs trimmed ("1, 2,,3" at ',' gives 1, 2, "", 3).
std::vector<std::string> splitFields(std::string_view text, char separator);
