// A replay that holds a few spans of seconds of its trace, not the whole trace, writes every file a
// replay of the whole trace writes: absences and their runs, heights, stations, a refresh interval
// of several seconds, sampled sources, on one thread and on two.
#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/conversions.h"
#include "memory_workspace.h"
#include "test_support.h"
#include "trace/record_windows.h"
#include "trace/trace_reader.h"

using namespace testing_support;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Every file the run leaves in folder, name and text, after a run holding budget records (0: the
// tool's own budget) on threads threads.
std::string filesOfRun(const Files& inputs, const std::vector<std::string>& arguments, const std::string& folder,
                       size_t budget, unsigned threads) {
  MemoryWorkspace space;
  for (const auto& [name, text] : inputs) space.write(name, text);
  space.holdRecords(budget);
  const ToolRun run = arguments.empty() ? space.runWritten("") : space.runFlags(arguments, nullptr, threads);
  EXPECT_EQ(run.exitStatus, 0) << run.errors << space.read("out.put");
  std::string files;
  for (const std::string& name : space.files().listDirectory(folder, "*").value_or(std::vector<std::string>{})) {
    files += name + "\n" + space.read(folder + "/" + name) + "\n";
  }
  EXPECT_NE(files.find("samples"), std::string::npos) << folder;
  return files;
}

// A design trace of six nodes over 40 s, sampled every 3 s: nodes 0 to 2 cross the area, 3 to 5
// stand, node 5's block ends at 20 s (it holds its last record from there).
std::string designTrace() {
  std::string text = "t\n6 3 120 600 600 0\n";
  for (int node = 0; node < 6; ++node) {
    const int steps = node == 5 ? 20 : 40;
    for (int step = 1; step <= steps; ++step) {
      const double x = node < 3 ? 15.0 * step + 40 * node : 100.0 * node;
      text += std::to_string(node) + " " + std::to_string(step) + " " + std::to_string(x) + " " + std::to_string(30 * node) + "\n";
    }
    text += "Node " + std::to_string(node) + " has reached its destination.\n\n";
  }
  return text + "#\n40";
}

// Vehicles that come, leave for a few timesteps and come back, with heights.
std::string gappedFcd() {
  std::string fcd = "<fcd-export>\n";
  for (int t = 0; t <= 40; ++t) {
    fcd += "<timestep time=\"" + std::to_string(t) + ".00\">";
    for (int v = 0; v < 7; ++v) {
      if (t < 2 * v || (t + v) % 9 < 3) continue;
      fcd += "<vehicle id=\"v" + std::to_string(v) + "\" x=\"" + std::to_string(20 * v + 11 * t) + "\" y=\"" +
             std::to_string(7 * v * v) + "\" z=\"" + std::to_string(v % 3) + "\"/>";
    }
    fcd += "</timestep>\n";
  }
  return fcd + "</fcd-export>\n";
}

// Where two runs' files first differ, with the lines around it; empty when they do not (the files
// are too long for a comparison that prints both).
std::string firstDifference(const std::string& a, const std::string& b) {
  const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (at.first == a.end() && at.second == b.end()) return "";
  const size_t k = static_cast<size_t>(at.first - a.begin()), from = k < 200 ? 0 : k - 200;
  return "at byte " + std::to_string(k) + ":\n" + a.substr(from, 400) + "\n--- against ---\n" + b.substr(from, 400);
}

}  // namespace

TEST(ReplaySpans, ASpanAtATimeWritesWhatTheWholeTraceWrites) {
  const struct {
    const char* what;
    Files inputs;
    std::vector<std::string> arguments;  // none: the command file
    std::string folder;
  } cases[] = {
      {"absences with heights, stations, two ranges",
       {{"fcd.xml", gappedFcd()}, {"st.csv", "id,x,y\nrsu,200,100\n"}},
       {"convert", "fcd.xml", "--analyse", "--range", "100,250", "--3d", "--stations", "st.csv", "--contacts", "one"},
       "fcd output"},
      {"sampled sources", {{"fcd.xml", gappedFcd()}}, {"analyse", "fcd.xml", "--sources", "2"}, "fcd output"},
      {"a refresh interval of 3 s, a block that ends early (command file)",
       {{"run1 output/run1_out.txt", designTrace()}, {"command.txt", "2\nrun1 output/run1_out.txt\n0 false\n"}},
       {},
       "run1 output"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string whole = filesOfRun(c.inputs, c.arguments, c.folder, 0, 2);
    for (size_t budget : {3, 40}) {
      for (unsigned threads : {1u, 2u}) {
        EXPECT_EQ(firstDifference(filesOfRun(c.inputs, c.arguments, c.folder, budget, threads), whole), "") << budget;
      }
    }
  }
}

// BonnMotion's own files: DisasterArea's nodes switched on and off, a 3-D model, a ONE export.
TEST(ReplaySpans, RealFilesASpanAtATimeWriteWhatTheWholeTraceWrites) {
  if (samplesFolder().empty()) GTEST_SKIP() << "shared samples folder not found";
  const std::string folder = samplesFolder() + "/bonnmotion/";
  Files inputs;
  for (const char* name : {"rwp3d", "da"}) {
    for (const std::string suffix : {".movements.gz", ".params"}) inputs.emplace_back(name + suffix, readFile(folder + name + suffix));
  }
  inputs.emplace_back("mg30_one.txt", readFile(folder + "mg30_one.txt"));
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"convert", "da.movements.gz", "--analyse", "--range", "100"},
           {"convert", "rwp3d.movements.gz", "--analyse", "--3d"},
           {"convert", "mg30_one.txt", "--analyse", "--range", "80"}}) {
    const std::string stem = arguments[1].substr(0, arguments[1].find('.'));
    const std::string whole = filesOfRun(inputs, arguments, stem + " output", 0, 2);
    EXPECT_EQ(firstDifference(filesOfRun(inputs, arguments, stem + " output", 500, 2), whole), "") << stem;
  }
}

// Edges sampled from a trace and a playback page read the trace a span at a time and write what they
// write from the whole trace.
TEST(ReplaySpans, EdgesAndPlaybackReadTheTraceASpanAtATime) {
  MemoryWorkspace space;
  space.write("fcd.xml", gappedFcd());
  ASSERT_EQ(space.runFlags({"convert", "fcd.xml", "--analyse", "--range", "150"}).exitStatus, 0) << space.read("out.put");
  const auto written = [&](size_t budget) {
    space.holdRecords(budget);
    EXPECT_EQ(space.runFlags({"contacts", "fcd output", "--format", "edges", "--output", "edges.csv"}).exitStatus, 0);
    EXPECT_EQ(space.runFlags({"playback", "fcd output", "--output", "page.html"}).exitStatus, 0);
    return space.read("edges.csv") + space.read("page.html");
  };
  const std::string whole = written(0);
  EXPECT_NE(whole.find("150,40,"), std::string::npos);  // edges at the last second
  EXPECT_EQ(firstDifference(written(3), whole), "");
}

// A span read from marks holds what the whole store holds at each of its seconds, wherever it
// starts: in a run of absences, between two marks, after a block's end.
TEST(ReplaySpans, ASpanHoldsThePositionsOfTheWholeStore) {
  std::string text = "t\n3 1 250 900 900 0\ntiming exact 0 0\n";
  // Node 0: absent to 4, then 300 positions; node 1: positions with a run of 150 absences in the
  // middle; node 2: 10 positions, then absent to the end.
  for (int t = 0; t < 5; ++t) text += "0 " + std::to_string(t) + " - -\n";
  for (int t = 5; t <= 304; ++t) text += "0 " + std::to_string(t) + " " + std::to_string(t) + " 1\n";
  text += "Node 0 has reached its destination.\n\n";
  for (int t = 0; t < 100; ++t) text += "1 " + std::to_string(t) + " " + std::to_string(2 * t) + " 2\n";
  text += "1 100 - - 150\n";
  for (int t = 250; t <= 304; ++t) text += "1 " + std::to_string(t) + " " + std::to_string(3 * t) + " 2\n";
  text += "Node 1 has reached its destination.\n\n";
  for (int t = 0; t < 10; ++t) text += "2 " + std::to_string(t) + " 7 " + std::to_string(t) + "\n";
  text += "2 10 - - 295\nNode 2 has reached its destination.\n\n#\n304";
  std::istringstream in(text);
  const TraceHeader header = readTraceHeader(in);
  const auto whole = readRecords(in, 3, 304, true);
  in.clear();
  in.seekg(0);
  readTraceHeader(in);
  const auto windows = RecordWindows::scanBlocks(in, 3, 304, true, header.heights);
  ASSERT_TRUE(whole && windows);
  EXPECT_EQ(windows->longestBlock(), 305u);
  EXPECT_EQ(windows->keptRecords(), 300u + 305u + 10u);
  for (const auto& [first, last] : std::vector<std::pair<int, int>>{{0, 304}, {0, 3}, {2, 7}, {120, 140}, {129, 129}, {240, 260}, {300, 304}}) {
    const RecordStore span = windows->readSpan(in, first, last);
    for (int node = 0; node < 3; ++node) {
      for (int second = first; second <= last; ++second) {
        const auto a = whole->positionAt(node, second), b = span.positionAt(node, second);
        ASSERT_EQ(a.has_value(), b.has_value()) << node << " at " << second << " in " << first << "-" << last;
        if (a) {
          EXPECT_EQ(a->x, b->x) << node << " at " << second;
        }
      }
    }
  }
  // A trace cut short after the scan is said, not read as absences.
  std::istringstream cut(text.substr(0, text.find("1 250 750")));
  EXPECT_THROW(windows->readSpan(cut, 240, 260), BadConversion);
  // So is one rewritten in place, as long as it was: node 0's line of second 140 (record 140, in
  // the segment of its mark at record 128) changed is found by a span that reads that segment,
  // whether the span holds the line or ends before it; a span that reads none of it is whole.
  std::string rewritten = text;
  rewritten.replace(rewritten.find("\n0 140 140 1\n"), 13, "\n0 140 141 1\n");
  ASSERT_EQ(rewritten.size(), text.size());
  for (const auto& [first, last, changed] : std::vector<std::tuple<int, int, bool>>{{130, 150, true}, {129, 129, true}, {240, 260, true}, {270, 280, false}}) {
    std::istringstream again(rewritten);
    if (changed) {
      EXPECT_THROW(windows->readSpan(again, first, last), BadConversion) << first;
    } else {
      EXPECT_NO_THROW(windows->readSpan(again, first, last)) << first;
    }
  }
}
