// The formula-range check of the single-layer screens: one line telling the user
// whether the chosen formula fits the coil as it now stands, which one to choose
// instead, and where the results of two formulas should be averaged.
#pragma once

#include <cstdint>

#include "console/console.hpp"

namespace aircoil {

// The calculation chosen in the menu, by its F-key.
enum class Choice : std::uint8_t { kF1 = 1, kF2 = 2, kF3 = 3, kF4 = 4 };

// Judges a single-layer coil of length D1 and winding diameter L1 (both in metres, the
// length first) against the choice `ber`, by the ratio W = L1 against L = D1:
//   W < 0.25 L long (F1), 0.25 L <= W <= 3.15 L medium (F3), 3.15 L < W <= 10 L short (F2),
//   W > 10 L too flat (none). Each bound is the product of L and the constant.
// Writes at the cursor, in colour 0 with the key names in colour 12, one of
// "  Richtiges Unter-Programm!", "  Falsches Unter-Programm! Wählen Sie Fx am Anfang!" or
// "  Falsches Unter-Programm! Kein Unter-Programm möglich!", then, only when the choice
// fits and 1.3 < W/L < 5, the advice to average with the neighbouring formula
// (" Bitte "MITTELN" Sie mit F2/F3 am Anfang!", on F3 and F2 only), then a line break.
// The caller sets colour 0 and places the cursor at the start of an empty row; D1 > 0.
void ausw(console::Console& console, long double D1, long double L1, Choice ber);

}  // namespace aircoil
