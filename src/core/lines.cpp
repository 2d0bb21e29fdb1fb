// CR-tolerant line reading.
#include "core/lines.h"

bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  stripCarriageReturn(line);
  return true;
}
