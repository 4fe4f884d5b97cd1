// The whole dialogue of aircoil: the start page with its menu, the three single-layer
// screens and the multi-layer screen, and which values carry over between them.
#pragma once

#include <array>
#include <span>

#include "aircoil/range_check.hpp"
#include "console/console.hpp"
#include "console/stepping.hpp"

namespace aircoil {

// The five stepped values, shared by all four screens; lengths in metres.
struct Values {
  long double D = 0;   // wire diameter
  long double l = 0;   // coil length
  long double d = 0;   // coil diameter (F1-F3), inner winding diameter (F4)
  long double da = 0;  // outer winding diameter (F4 only)
  long double N = 0;   // turns
};

// Sets the start values of the screen `ber`: D, l, d and N for F1 to F3 (da keeps what
// it holds), all five for F4.
void load_start_values(Values& values, Choice ber);

using Stepped = console::SteppedValue<long double>;

// The key table of the adjustment screens, bound to `values`: Left/Right for D,
// Down/Up for l, PgDn/PgUp for d, End/Home for N, and last Del/Ins for da. Lengths step
// 0.01 mm plain, 1 mm with Ctrl, 0.1 mm with Alt, a decrease to 0 or below gives
// 0.01 mm, and 1 m is the top; turns step 0.01, 1 and 0.1 between 0.01 and 1000.
std::array<Stepped, 5> key_table(Values& values);

// The entries of `table` bound on the screen `ber`: all five on F4, without Del/Ins on
// F1 to F3.
std::span<const Stepped> bound_keys(const std::array<Stepped, 5>& table, Choice ber);

// Draws the start page: banner, intro notes and the selection menu, leaving the work
// window (rows 4 to 25) defined.
void start_page(console::Console& console);

// Draws the adjustment screen `ber` for `values` in the work window: value lines,
// result block (with the range check on F1 to F3), closing rows and key legend.
// Expects the work window defined with text colour 0 on background 7.
void draw_screen(console::Console& console, const Values& values, Choice ber);

// The program's dialogue from the first page to the sign-off screen: returns after ESC
// has drawn the sign-off screen; console::EndOfInput from read_key() passes through.
// F1 on a single-layer screen makes the values carry over into later F1 to F3 screens;
// F4 always starts from its own start values.
void dialogue(console::Console& console);

}  // namespace aircoil
