// DOT snapshot text.
#include "topology/dot_writer.h"

#include "core/number_text.h"

void writeDotSnapshot(std::ostream& out, const std::vector<Position>& positions,
                      const std::vector<Link>& links) {
  out << "Graph G {\n";
  for (size_t i = 0; i < positions.size(); ++i) {
    // The index serves as the node's name in the link lines, so positions must be in the order the
    // links number their ends by.
    out << i << " [pos= \"" << formatNumber(positions[i].x) << ','
        << formatNumber(positions[i].y) << "!\"];\n";
  }
  for (const Link& link : links) out << link.from << "--" << link.to << ";\n";
  out << '}';
}
