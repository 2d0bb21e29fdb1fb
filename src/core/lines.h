// Line reading shared by every reader: files written on Windows read the same.
#pragma once

#include <istream>
#include <string>

// std::getline without the trailing carriage return of a CR LF line end.
bool readLine(std::istream& in, std::string& line);

inline void stripCarriageReturn(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}
