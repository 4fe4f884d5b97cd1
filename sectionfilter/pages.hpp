// The pages shown before any calculation: the intro page and the four element
// pages, each three filter sections drawn in box-drawing glyphs with their factors.
#pragma once

#include "console/console.hpp"

namespace sectionfilter {

// Clears the work window (rows 4 to 25) light grey and writes the intro page:
// how to use the element pages, the help documents to read, and the ESC / any-key hint.
void bild1(console::Console& console);

// The element pages 1 to 4: low-pass T, low-pass π, high-pass T, high-pass π.
// Each covers the whole screen, banner included: a white-on-light-red title band on
// row 1 only, the page number on row 2, the drawing and its explanation below, and
// the ESC / any-key hint on rows 24 and 25. The window is left at rows 2 to 25.
void bild2(console::Console& console);
void bild3(console::Console& console);
void bild4(console::Console& console);
void bild5(console::Console& console);

}  // namespace sectionfilter
