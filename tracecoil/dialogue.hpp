// tracecoil's dialogue: the start page with its menu, the two centimetre screens and
// the two 0.1-inch grid screens, each recomputing the coil after every key press.
#pragma once

#include "console/console.hpp"

namespace tracecoil {

// Runs the whole program on `console`: start page and menu (F1 to F4 choose a screen,
// ESC ends), then the chosen screen until F1 leads back to the start page or ESC to
// the sign-off screen, after which it returns. Every screen starts from its start
// values. EndOfInput from read_key() passes through unhandled.
void dialogue(console::Console& console);

}  // namespace tracecoil
