// Readers given damaged files: a message or a conversion error, never a crash or a hang.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "scenario/imn_reader.h"
#include "scenario/ns2_reader.h"
#include "scenario/opnet_reader.h"
#include "core/conversions.h"
#include "trace/trace_reader.h"
#include "scenario/placement_readers.h"

namespace {

// Lines made of pieces of the formats the tool reads, shuffled, cut and mixed with noise.
std::string damagedText(std::mt19937& random) {
  static const char* const kPieces[] = {
      "$node_(", "3)", " set X_ ", "set Y_ 1e3", "$ns_ at ", "\"$node_(1) setdest 5 6 7\"", "Node 1 has",
      " reached its destination.", "#", "\t\t<node name=\"", "\t\t\t</ext-attr>", "value=\"1,2\"/>", "node n1 {",
      "    type router", "    type wlan", "interface-peer {e0 n", "iconcoords {", "}", "{", "2 1 250 100 100 0",
      "0 1 5 5", "-", ".", "nan", "1e999", "\r", " ", "\"", "0h1m", "s,", ",", "99999999999999999999"};
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> lineLength(0, 6), lines(0, 40), noise(0, 255), coin(0, 9);
  std::string text;
  for (int line = lines(random); line > 0; --line) {
    for (int k = lineLength(random); k > 0; --k) {
      text += coin(random) == 0 ? std::string(1, static_cast<char>(noise(random))) : kPieces[piece(random)];
    }
    text += '\n';
  }
  return text;
}

template <typename Read>
void survives(const std::string& text, Read read) {
  std::istringstream in(text);
  try {
    read(in);
  } catch (const BadConversion&) {
    // reported by the entry point
  }
}

}  // namespace

TEST(GarbageInput, EveryReaderSurvivesDamagedFiles) {
  std::mt19937 random(2026);
  for (int round = 0; round < 400; ++round) {
    const std::string text = damagedText(random);
    survives(text, [](std::istream& in) { readNs2Scenario(in); });
    survives(text, [](std::istream& in) { readOpnetExport(in); });
    survives(text, [](std::istream& in) { readTrajectoryHeader(in); });
    survives(text, [&](std::istream&) { parseTrajectoryLeg(text.substr(0, text.find('\n'))); });
    survives(text, [](std::istream& in) { readImnSetup(in); });
    survives(text, [](std::istream& in) { readOpnetPlacement(in); });
    survives(text, [](std::istream& in) { readCorePlacement(in); });
    survives(text, [](std::istream& in) { readRunTime(in); });
    survives(text, [](std::istream& in) {
      const TraceHeader header = readTraceHeader(in);
      readRecords(in, std::min(header.nodeCount, 1000), 50, Timing::Design);
    });
  }
  SUCCEED();
}
