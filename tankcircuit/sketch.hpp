// The circuit sketch panel (screen rows 4 to 14): the series and the parallel
// circuit in box-drawing characters, the letter keys that choose the circuit kind
// and the display units, and the heading of the step-key legend.
#pragma once

#include "console/console.hpp"

namespace tankcircuit {

// Defines the window rows 4 to 14 (black on light grey), clears it and draws the
// panel. Row 4 stays empty and the last row ends without a line break, so nothing
// scrolls. Leaves that window active with text colour 0; the caller defines its next one.
void txt(console::Console& console);

}  // namespace tankcircuit
