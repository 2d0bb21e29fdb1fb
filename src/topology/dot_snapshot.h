// The Graphviz DOT snapshot of one topology, with every node pinned where it stood:
//
//   Graph G {
//   0 [pos= "12.5,400!"];       one line per node, in index order
//   0--1;                       one line per link, in link list order
//   }                           no line end after the brace
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/present_nodes.h"
#include "platform/filesystem.h"
#include "topology/links.h"

// The present nodes at their positions (an absent one is left out), and the links.
void writeDotSnapshot(std::ostream& out, const std::vector<Position>& positions, const PresentNodes& present,
                      const std::vector<Link>& links);

// Writes the snapshot file at path complete or not at all (staged beside it, then put in place);
// false when it could not be written, and the earlier file is left as it was.
bool writeDotSnapshotFile(platform::FileSystem& files, const std::string& path, const std::vector<Position>& positions,
                          const PresentNodes& present, const std::vector<Link>& links);

// A snapshot read back (for drawing): its nodes by name with their positions, and its links by
// the names of their ends. Lines in the layout above, blanks around words allowed; other lines,
// and nodes whose position is not two numbers, are passed over.
struct SnapshotGraph {
  std::vector<std::pair<std::string, Position>> nodes;
  std::vector<std::pair<std::string, std::string>> links;
};

SnapshotGraph readDotSnapshot(const std::string& text);
