// DOT snapshot text, written and read back.
#include "topology/dot_snapshot.h"

#include <cmath>
#include <sstream>

#include <re2/re2.h>

#include "core/conversions.h"
#include "core/lines.h"
#include "core/number_text.h"
#include "platform/staged_files.h"

// Positions are indexed by node number, so a node's name in the text is its index. The two node
// loops exclude each other: the second runs only when positions is empty.
void writeDotSnapshot(std::ostream& out, const std::vector<Position>& positions, const PresentNodes& present,
                      const std::vector<Link>& links) {
  out << "Graph G {\n";
  for (size_t i = 0; i < positions.size(); ++i) {
    if (!present.has(static_cast<int>(i))) continue;
    out << i << " [pos= \"" << formatNumber(positions[i].x) << ','
        << formatNumber(positions[i].y) << "!\"];\n";
  }
  // Nodes without places (linked by recorded contacts) are named alone.
  for (int i = 0; positions.empty() && i < present.nodeCount(); ++i) {
    // A line such as "3;" matches neither pattern of readDotSnapshot, so these nodes come back
    // only as link ends.
    if (present.has(i)) out << i << ";\n";
  }
  // Links are not checked against present: Graphviz would draw an absent node that a link names.
  for (const Link& link : links) out << link.from << "--" << link.to << ";\n";
  out << '}';
}

bool writeDotSnapshotFile(platform::FileSystem& files, const std::string& path, const std::vector<Position>& positions,
                          const PresentNodes& present, const std::vector<Link>& links) {
  platform::StagedFiles staged(files);
  if (std::ostream* out = staged.create(path)) writeDotSnapshot(*out, positions, present, links);
  // commit() gives a value on failure, hence the negation.
  return !staged.commit();
}

SnapshotGraph readDotSnapshot(const std::string& text) {
  SnapshotGraph graph;
  // The classes admit a number's characters in any order, such as "1-2", so the conversion below
  // decides.
  static const RE2 node(R"(\s*(\w+)\s*\[pos=\s*"([-+0-9.eE]+),([-+0-9.eE]+)!?"\];?\s*)");
  static const RE2 link(R"(\s*(\w+)\s*--\s*(\w+)\s*;?\s*)");
  std::istringstream in(text);
  std::string name, other, x, y;
  for (std::string line; readLine(in, line);) {
    if (RE2::FullMatch(line, node, &name, &x, &y)) {
      const std::optional<double> atX = wholeNumber(x), atY = wholeNumber(y);
      if (atX && atY) graph.nodes.push_back({name, Position{*atX, *atY}});
    } else if (RE2::FullMatch(line, link, &name, &other)) {
      // Ends are not looked up in graph.nodes, so a link may name a node without an entry there.
      graph.links.push_back({name, other});
    }
  }
  return graph;
}
