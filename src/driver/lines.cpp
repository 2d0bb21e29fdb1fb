// CR-tolerant line reading.
#include "driver/lines.h"

// An empty line still counts as read; only getline's failure returns false.
bool readLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  stripCarriageReturn(line);
  return true;
}
