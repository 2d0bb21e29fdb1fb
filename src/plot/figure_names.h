// What each figure of the tidy tables is called on a plot, its unit, the values it can take and
// how it behaves: the one table every plot (a run's, a summary's, a study's) takes its axes from.
#pragma once

#include <cmath>
#include <string>

struct FigureName {
  const char* column;
  const char* title;     // plain words
  const char* unit;      // "" for a count or a ratio
  double lowest;         // bands and bars are clipped to [lowest, highest]
  double highest;
  bool dependsOnRange;   // else it is drawn once, at the first range
  bool isSetting;        // a run's setting (the seconds analysed), never drawn as a figure

  // value held within the figure's bounds.
  double clip(double value) const { return std::fmin(std::fmax(value, lowest), highest); }
  // gnuplot's y range for the bounds: "[0:]", "[0:*<1]", "[-1<*:*<1]", or "" for none.
  std::string yRange() const;
};

// The figure of a samples.csv or scenario.csv column; empty title for a column not in the table.
FigureName figureName(const std::string& column);

// "average neighbours" or "path metres (m)": the title with its unit.
std::string axisTitle(const FigureName& figure);
