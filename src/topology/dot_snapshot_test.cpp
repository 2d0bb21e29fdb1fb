/*
 * Compares the writer's whole output with literal text, so a changed blank, number format, line
 * order or line end after the brace fails.
 */
#include "topology/dot_snapshot.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(DotWriter, NodesPinnedThenLinksAndNoLineEndAfterTheBrace) {
  std::ostringstream out;
  // 1234.5678 comes out as 1234.57, six significant digits, and a link's third value does not
  // reach the text.
  writeDotSnapshot(out, {{12.5, 400}, {1234.5678, 0}, {3, 4}}, PresentNodes::everyone(3), {{0, 1, 1}, {1, 2, 1}});
  EXPECT_EQ(out.str(),
            "Graph G {\n0 [pos= \"12.5,400!\"];\n1 [pos= \"1234.57,0!\"];\n2 [pos= \"3,4!\"];\n"
            "0--1;\n1--2;\n}");
  std::ostringstream empty;
  writeDotSnapshot(empty, {{0, 0}}, PresentNodes::everyone(1), {});
  EXPECT_EQ(empty.str(), "Graph G {\n0 [pos= \"0,0!\"];\n}");
  // An absent node is left out; the others keep their numbers.
  std::ostringstream partial;
  writeDotSnapshot(partial, {{1, 2}, {0, 0}, {5, 6}}, PresentNodes({1, 0, 1}), {{0, 2, 4}});
  EXPECT_EQ(partial.str(), "Graph G {\n0 [pos= \"1,2!\"];\n2 [pos= \"5,6!\"];\n0--2;\n}");
}
