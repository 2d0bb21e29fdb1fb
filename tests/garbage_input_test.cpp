// Every kind of scenario, damaged: a run either converts it and analyses its trace, or fails with
// a message that names the file at fault and leaves no trace; never a crash, a hang or a trace
// without its statistics.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "memory_workspace.h"
#include "platform/compressed.h"

using namespace testing_support;

namespace {

// The text is always the plain form, even for a gzipped file; packing happens only when the file
// is written to the workspace.
struct File {
  std::string path;
  std::string text;
  bool gzipped = false;
};

// The order of files matters: the first path goes on the command line, and the others are found
// from it. The stem must match that first path, since the output folder and trace names are built
// from it.
struct KindCase {
  const char* kind;
  std::vector<File> files;  // the scenario first, then what is read beside it
  std::vector<std::string> flags;
  std::string stem;  // the scenario's name without its extension
};

// Three kinds share this text: ns2 as the scenario itself, core after a summary line of its own,
// and xml as the file its scenario points to. An edit here changes all three.
const char* kNs2 =
    "# nodes: 2, max time: 20.0, max x: 300, max y: 300\n"
    "$node_(0) set X_ 10\n$node_(0) set Y_ 20\n$node_(1) set X_ 200\n$node_(1) set Y_ 20\n"
    "$ns_ at 1.0 \"$node_(0) setdest 100 100 5\"\n$ns_ at 4.5 \"$node_(1) setdest 50 20 10\"\n";

std::vector<KindCase> kindCases() {
  // Coordinate_Count must agree with the three rows below it, and the positions, up to 390 and
  // 280, fit the 400 by 300 given to --area.
  const std::string trajectory =
      "Version: 3\nPosition_Unit: Meters\nAltitude_Unit: Meters\nCoordinate_Method: absolute\nAltitude_Method: absolute\n"
      "locale: C\nCoordinate_Count: 3\n0,0,0,0h0m0s,0h0m0s,unset,unset,unset\n200,50,0,0h0m20s,0h0m0s,unset,unset,unset\n"
      "390,280,0,0h0m30s,0h0m0s,unset,unset,unset\n";
  // The configuration value names moves.txt, so it has to match the path of the second file in the
  // xml case.
  const std::string coreXml =
      "<?xml version='1.0' encoding='UTF-8'?>\n<scenario>\n"
      "  <networks><network id=\"9\" name=\"wlan9\" model=\"basic_range\" type=\"WIRELESS_LAN\"/></networks>\n"
      "  <devices>\n    <device id=\"5\" name=\"n5\" type=\"mdr\"><position x=\"100.0\" y=\"0\"/></device>\n"
      "    <device id=\"2\" name=\"n2\" type=\"mdr\"><position x=\"0\" y=\"0\"/></device>\n  </devices>\n"
      "  <mobility_configurations>\n    <mobility_configuration node=\"9\" model=\"ns2script\"><configuration name=\"file\" "
      "value=\"moves.txt\"/></mobility_configuration>\n  </mobility_configurations>\n</scenario>\n";
  return {
      {"ns2", {{"s.txt", kNs2}, {"s.ns_params", "set opt(x) 300\nset opt(y) 300\nset opt(duration) 20\n"}}, {}, "s"},
      {"opnet",
       {{"o.xml",
         "<network>\n\t\t<node name=\"0\" model=\"mobile\">\n\t\t\t<attr name=\"x position\" value=\"10\"/>\n"
         "\t\t\t<attr name=\"y position\" value=\"20\"/>\n\t\t<node name=\"1\" model=\"mobile\">\n"
         "\t\t\t<attr name=\"x position\" value=\"300\"/>\n\t\t\t<attr name=\"y position\" value=\"20\"/>\n</network>\n"},
        {"o/o.1.trj", trajectory}},
       {"--area", "400", "300"},
       "o"},
      {"core",
       {{"c.imn", "node n1 {\n    type router\n    model mdr\n}\nnode n2 {\n    type router\n    model mdr\n}\n"},
        {"c.scen", std::string("# nodes: 2, max time: 20.0, max x: 300.00, max y: 300.00\n") + kNs2}},
       {},
       "c"},
      {"xml", {{"x.xml", coreXml}, {"moves.txt", kNs2}}, {}, "x"},
      {"csv", {{"t.csv", "time,id,x,y\n0,a,0,0\n5,a,50,0\n0,b,100,0\n7,b,100,70\n10,a,60,0\n"}}, {}, "t"},
      {"one", {{"m.txt", "0 20 0 300 0 300\n0 1 10 20\n0 2 200 20\n5 1 60 20\n10 2 100 120\n"}}, {}, "m"},
      {"bonnmotion",
       {{"b.movements.gz", "0 0 0 4 200 0 10 200 200\n0 100 100 10 100 100\n", true},
        {"b.params", "model=RandomWaypoint\nx=300\ny=300\nduration=10\nnn=2\n"}},
       {},
       "b"},
      {"fcd",
       {{"f.xml",
         "<fcd-export>\n<timestep time=\"0.00\"/>\n<timestep time=\"1.00\">\n<vehicle id=\"a\" x=\"1\" y=\"2\" speed=\"3\"/>\n"
         "<vehicle id=\"b\" x=\"40\" y=\"2\"/>\n</timestep>\n<timestep time=\"2.00\">\n<vehicle id=\"a\" x=\"4\" y=\"2\"/>\n"
         "</timestep>\n</fcd-export>\n"}},
       {},
       "f"},
  };
}

// One to three damages: a cut, a byte changed, a line lost, doubled or swapped, or a piece of
// trouble put in.
std::string damaged(std::string text, std::mt19937& random) {
  // Besides stray punctuation these hold values at the edge of number parsing: 1e999 is beyond a
  // double and the twenty nines are beyond 64 bits.
  static const char* const kPieces[] = {"nan", "-1", "1e999", "\"", "<", "/>", "\n", "#", ",", " ", "99999999999999999999",
                                        "-", "0h", "\r", "<vehicle id=\"a\"/>", "$node_(7) set X_ 1"};
  // Both ends are included, so callers pass the last valid index, not the size.
  const auto at = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size)(random); };
  // Each damage works on the result of the one before, so up to three can pile up in one file.
  for (int k = std::uniform_int_distribution<int>(1, 3)(random); k > 0; --k) {
    // An earlier cut at position 0 can leave nothing, and size() - 1 would then wrap round to a
    // huge index.
    if (text.empty()) break;
    const size_t where = at(text.size() - 1);
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
      // The position is at most the last index, so a cut drops at least one character.
      case 0: text.resize(where); break;
      // The draw is made as int because the standard distribution is not defined for char types.
      case 1: text[where] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)); break;
      case 2: text.insert(where, kPieces[at(std::size(kPieces) - 1)]); break;
      case 3: {  // a line lost
        // In "ab\ncd\n" with where at 3, start is 2 and end is 5, so from is 3 and three
        // characters go: "cd" and its line break. If where is itself a line break, start equals
        // end, the count comes to 0 and the text stays as it was.
        const size_t start = text.rfind('\n', where), end = text.find('\n', where);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        text.erase(from, end == std::string::npos ? std::string::npos : end - from + 1);
        break;
      }
      default: {  // a line doubled
        const size_t start = text.rfind('\n', where), end = text.find('\n', where);
        const size_t from = start == std::string::npos ? 0 : start + 1;
        // The copy goes in before the original and carries its line break; a last line without one
        // is doubled on the same line.
        text.insert(from, text.substr(from, end == std::string::npos ? std::string::npos : end - from + 1));
      }
    }
  }
  return text;
}

}  // namespace

TEST(GarbageInput, EveryReaderFailsADamagedFileByNameAndLeavesNoTraceNorFolder) {
  // One generator with a fixed seed serves all kinds and rounds, so a failure repeats with the
  // same standard library. Adding a kind, a file or a draw shifts every damage after it.
  std::mt19937 random(2026);
  for (const KindCase& kind : kindCases()) {
    int failed = 0;
    for (int round = 0; round < 200; ++round) {
      MemoryWorkspace space;
      // One file is damaged per round and the rest stay intact, so a refusal comes from that file
      // alone.
      const size_t victim = std::uniform_int_distribution<size_t>(0, kind.files.size() - 1)(random);
      for (size_t k = 0; k < kind.files.size(); ++k) {
        const File& file = kind.files[k];
        const std::string text = k == victim ? damaged(file.text, random) : file.text;
        // Packing comes after the damage, so the gzip stream is whole and the trouble reaches the
        // reader of the text inside.
        space.write(file.path, file.gzipped ? platform::gzip(text) : text);
      }
      std::vector<std::string> arguments{"convert", kind.files.front().path, "--kind", kind.kind, "--analyse"};
      arguments.insert(arguments.end(), kind.flags.begin(), kind.flags.end());
      const ToolRun run = space.runFlags(arguments);
      const std::string trace = kind.stem + " output/" + kind.stem + "_out.txt";
      const std::string context = std::string(kind.kind) + " round " + std::to_string(round) + ":\n" + run.errors;
      // An ASSERT here ends the whole test, including the kinds still to come, while the EXPECTs
      // below let the rounds go on.
      ASSERT_TRUE(run.exitStatus == 0 || run.exitStatus == 1) << context;
      if (run.exitStatus == 0) {
        // Success is allowed because damage may be harmless, such as a byte replaced by itself;
        // the analysis must then have written its samples.
        EXPECT_TRUE(space.exists(kind.stem + " output/samples.csv")) << context;
        continue;
      }
      ++failed;
      EXPECT_FALSE(space.exists(trace)) << context;
      EXPECT_FALSE(space.exists(kind.stem + " output")) << context;  // nor the folder it would have been in
      // The message names the scenario or a file read beside it (a trajectory by its own name).
      bool names = false;
      // Only the part after the last slash is searched for, so "o/o.1.trj" counts as named by
      // "o.1.trj". Without a slash, npos + 1 is 0 and the whole path is used.
      for (const File& file : kind.files) names = names || run.errors.find(file.path.substr(file.path.rfind('/') + 1)) != std::string::npos;
      EXPECT_TRUE(names) << context;
    }
    // Guards against a test that passes emptily: if all 200 rounds converted, the checks on
    // refusals would never have run.
    EXPECT_GT(failed, 0) << kind.kind << ": no damage was refused";
  }
}

// A number that cannot be read fails its scenario by name, and the run goes on with the others.
TEST(GarbageInput, AnUnreadableNumberFailsItsScenarioAlone) {
  MemoryWorkspace space;
  const std::string setup = "node n1 {\n    type router\n    model mdr\n}\nnode n2 {\n    type router\n    model mdr\n}\n";
  const std::string moves = "$node_(1) set X_ 0\n$node_(1) set Y_ 0\n$node_(2) set X_ 10\n$node_(2) set Y_ 0\n";
  space.write("runs/a.imn", setup);
  // This differs from b's file only in "two" for 2, so the summary line alone decides which
  // scenario fails.
  space.write("runs/a.scen", "# nodes: two, max time: 5.0, max x: 100.00, max y: 50.00\n" + moves);
  space.write("runs/b.imn", setup);
  space.write("runs/b.scen", "# nodes: 2, max time: 5.0, max x: 100.00, max y: 50.00\n" + moves);
  const ToolRun run = space.runFlags({"convert", "runs", "--kind", "core", "--jobs", "1"});
  // One failed scenario is enough for status 1, even though b is converted.
  EXPECT_EQ(run.exitStatus, 1);
  // The message must name the .scen file holding the bad line, not the .imn beside it, and quote
  // the line in full.
  EXPECT_NE(run.errors.find("runs/a.scen: the summary line \"# nodes: two, max time: 5.0, max x: 100.00, max y: 50.00\" is not"),
            std::string::npos)
      << run.errors;
  EXPECT_FALSE(space.exists("runs/a output/a_out.txt"));
  EXPECT_TRUE(space.exists("runs/b output/b_out.txt"));
  // An OPNET export whose time has no "h" and "m" is named by the export.
  MemoryWorkspace opnet;
  opnet.write("o.xml", "<network>\n\t\t<node name=\"0\" model=\"mobile\">\n\t\t\t<attr name=\"x position\" value=\"10\"/>\n"
                       "\t\t\t<attr name=\"y position\" value=\"20\"/>\n</network>\n");
  opnet.makeFolder("o");
  // The second row gives its time as "20s" where the first has "0h0m0s"; the count of 2 matches
  // the rows, leaving the time as the fault.
  opnet.write("o/o.1.trj", "Version: 3\nPosition_Unit: Meters\nAltitude_Unit: Meters\nCoordinate_Method: absolute\n"
                           "Altitude_Method: absolute\nlocale: C\nCoordinate_Count: 2\n0,0,0,0h0m0s,0h0m0s,unset,unset,unset\n"
                           "200,50,0,20s,0h0m0s,unset,unset,unset\n");
  // No --kind is given here, so the tool has to recognise the export by itself.
  const ToolRun refused = opnet.runFlags({"convert", "o.xml", "--area", "400", "300"});
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.errors.find("o.xml: \"20s\" is not a number"), std::string::npos) << refused.errors;
  EXPECT_FALSE(opnet.exists("o output/o_out.txt"));
}
