// main's dialogue of sectionfilter: the intro page and the four element pages in a
// fixed order, then the capacitor and coil screens, until ESC ends the program.
#pragma once

#include "console/console.hpp"

namespace sectionfilter {

// Runs the whole dialogue on `console` and returns after the sign-off screen.
// ESC on any page or screen leads to the sign-off; F2 on the coil screen starts a
// new pass at the banner. Each pass past the last element page sets f, z, xc and
// xl to their start values. EndOfInput from read_key() propagates to the caller.
void dialogue(console::Console& console);

}  // namespace sectionfilter
