// corecoil's whole dialogue: the intro page, then the one page with the AL panel,
// a winding-space screen (winding width or toroid) and the F1/F2/ESC menu, and
// the key loop that tunes its values until ESC.
#pragma once

#include <array>

#include "console/console.hpp"
#include "console/stepping.hpp"

namespace corecoil {

// The page's stepped values, in the units they are held in: turns `N` and AL value
// `AL` (henry per turn squared) of the AL panel; turns `NN`, wire diameter `DD`,
// inner width or ring diameter `DI` and winding length `LL` (metres) of the
// winding-space screens. They live for the whole run.
struct Values {
  long double N, AL, NN, DD, DI, LL;
};

using Binding = console::SteppedValue<long double>;

// Key bindings, pointing into `v`. The AL panel's pairs work on both screens;
// the winding-width screen binds NN, DD, DI and LL; the toroid screen DD and DI.
std::array<Binding, 2> al_bindings(Values& v);
std::array<Binding, 4> winding_width_bindings(Values& v);
std::array<Binding, 2> toroid_bindings(Values& v);

// Runs the dialogue on `console` and returns after drawing the sign-off screen
// (ESC on the page). Any key leaves the intro page, ESC included; the page wait
// takes the whole key press. console::EndOfInput from read_key() propagates.
void dialogue(console::Console& console);

}  // namespace corecoil
