// The tankcircuit dialogue: banner, intro page, the circuit sketch and the one
// adjustment screen, where letter keys choose the circuit kind and the display
// units and the arrow and picture keys step inductance, capacitance and resistance.
#pragma once

#include <cstdint>

#include "console/console.hpp"
#include "console/keys.hpp"

namespace tankcircuit {

enum class Circuit : std::uint8_t { kSeries, kParallel };
enum class InductanceUnit : std::uint8_t { kMillihenry, kMicrohenry };
enum class CapacitanceUnit : std::uint8_t { kNanofarad, kPicofarad };
enum class ResistanceUnit : std::uint8_t { kKilohm, kOhm };

// Everything the adjustment screen shows. The values stay in henry, farad and ohm;
// the units change only how they are shown and how large a step is.
struct Values {
  long double LL;  // inductance, 1 nH to 1 H
  long double CC;  // capacitance, up to 1 F, never 0 or below
  long double RR;  // resistance, up to 100000 Ω, never 0 or below
  Circuit Aa;
  InductanceUnit La;
  CapacitanceUnit Ca;
  ResistanceUnit Ra;
};

// The values on entering the screen: 0.1 mH shown in mH, 1 nF shown in nF, and
// the series circuit with its resistance.
Values start_values();

// Sets the resistance that belongs to the circuit kind in v.Aa: 1 Ω shown in ohm
// for the series circuit, 50000 Ω shown in kilohm for the parallel one.
void circuit_kind_resistance(Values& v);

// Clears the value panel (screen rows 16 to 25, black on light grey) and writes the
// three values in their units, the resonant frequency and the bandwidth of the
// chosen circuit in MHz and kHz, the F1 and ESC lines and the step-key legend.
// A legend entry stands at column 43, or one blank after its value line where
// that line would otherwise run into it.
void value_panel(console::Console& console, const Values& v);

enum class KeyResult {
  kRedraw,   // the key changed the kind, a unit or a value: draw the value panel
  kIgnored,  // no binding: nothing changed, nothing to draw
  kRestart,  // F1: back to the banner and the intro page, all start values
  kSignOff,  // ESC
};

// Applies one key press to v. A step key adds its count, scaled to the value's
// display unit, then holds the value by both its lower rule and its upper bound,
// whichever way it moved. Keys without a binding leave v untouched.
KeyResult handle_key(Values& v, console::Key key);

// The whole program from the first clear of the screen to the sign-off screen,
// after which it returns. console::EndOfInput from read_key() passes through.
void dialogue(console::Console& console);

}  // namespace tankcircuit
