// What each figure of the tidy tables is called on a plot, its unit, and how it behaves: the one
// table the study's plots take their axes from.
#pragma once

#include <string>

struct FigureName {
  const char* column;
  const char* title;     // human words
  const char* unit;      // "" for a count or a ratio
  bool nonNegative;      // bands and bars are clipped at 0
  bool dependsOnRange;   // else it is drawn once, at the first range
};

// The figure of a samples.csv or scenario.csv column; empty title for a column not in the table.
FigureName figureName(const std::string& column);

// "average neighbours" or "path metres (m)": the title with its unit.
std::string axisTitle(const FigureName& figure);
