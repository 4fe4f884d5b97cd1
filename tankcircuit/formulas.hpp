// The resonant-circuit formulas: the resonant frequency of a coil and a capacitor
// and the bandwidth of that circuit with a series or a parallel resistance.
// Pure functions in extended precision and SI units (henry, farad, ohm, hertz).
#pragma once

namespace tankcircuit {

// The circle constant the program has always used: thirteen significant digits,
// not the full-precision value, so results differ from textbook ones in the 13th digit.
inline constexpr long double pi = 3.141592653589;

// Resonant frequency in hertz of inductance L (henry) and capacitance C (farad):
// 1 / (2·pi·√(L·C)). C and L must be positive; nothing is checked.
long double fberechnung(long double C, long double L);

// Bandwidth in hertz of the series circuit with resistance R (ohm) at resonant
// frequency F (hertz, as fberechnung(C, L) gives it): F divided by the quality
// factor √(L/C)/R, so F·R/√(L/C), which equals R/(2·pi·L). Grows with R.
// C, L and R must be positive; nothing is checked.
long double b2berechnung(long double C, long double L, long double R, long double F);

// Bandwidth in hertz of the parallel circuit with resistance R (ohm) across it at
// resonant frequency F: F divided by the quality factor R·√(C/L), which equals
// 1/(2·pi·R·C). Falls as R grows. C, L and R must be positive; nothing is checked.
long double b1berechnung(long double C, long double L, long double R, long double F);

}  // namespace tankcircuit
