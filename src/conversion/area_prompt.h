// The "Location Generator" prompt: asks for the area limits of OPNET scenarios converted as a
// folder, which carry no area size of their own.
#pragma once

#include <istream>
#include <ostream>

#include "conversion/conversion_settings.h"
#include "core/run_context.h"

enum class AreaAnswer {
  Given,      // both limits are set
  Cancelled,  // EXIT was typed
  NoInput,    // the console input ended before both limits were given
};


// Asks for the x axis limit, then the y axis limit, one answer line each from in, until each is
// a whole number of at least 1. The banner, the prompt marker and the error messages go to the
// console and the run log. EXIT in any letter case, or the end of the input, stops: the limit
// asked for becomes -1 (after a stopped x the y limit is not asked for).
AreaAnswer askAreaLimits(RunContext& context, std::istream& in, std::ostream& console, AreaLimits& limits);
