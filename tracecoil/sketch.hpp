// The coil sketch above the values of every tracecoil screen: a spiral of two and a
// quarter turns with coloured brackets naming the four sides, and the legend heading.
#pragma once

#include "console/console.hpp"

namespace tracecoil {

// Draws the sketch into the current window from its top left, which the caller has
// made rows 4 to 13, colour 0 on background 7, and cleared. Writes ten rows, the last
// one 79 characters long without a line break, so the window never scrolls.
void txt(console::Console& console);

}  // namespace tracecoil
