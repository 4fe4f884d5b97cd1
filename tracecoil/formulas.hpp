// The spiral-coil relation L = 0.0241 · a · lg(8a/c) · n^(5/3) of a rectangular
// printed coil, solved for the turns and for the inductance. Pure functions in
// double precision; every intermediate is rounded to double where it is formed.
#pragma once

namespace tracecoil {

// Number of turns (a real) of a coil with outer width B and length D, inner width b
// and length d (all cm) and track width c (mm) for the inductance L (µH), with
// a = (B + D + b + d) / 4. Checks nothing: L = 0 gives 0. Where turns_computable()
// is false the relation has no answer and the result is NaN, infinite, or (L = 0
// with 8a/c below 1) a meaningless 0.
double berechnung(double B, double D, double b, double d, double c, double L);

// Inductance in µH of the same coil with n turns (n >= 0, fractions allowed).
// n = 0 gives 0 (negative zero when 8a/c < 1). 8a/c below 1 gives a negative
// inductance, 8a/c = 1 gives 0; all four sides 0 (inductance_computable() false)
// gives NaN.
double berechnung1(double B, double D, double b, double d, double c, double n);

// How close to 1 an 8a/c counts as 1 (the rounding noise of stepped sides; real
// coils on the screens' step grids differ from 1 by far more).
inline constexpr double kRatioTolerance = 1e-9;

// Whether berechnung() has an answer for these dimensions: the mean side is above 0
// and 8a/c above 1, decided on the logarithm exactly as berechnung() forms it, and
// 8a/c not within kRatioTolerance of 1.
bool turns_computable(double B, double D, double b, double d, double c);

// Whether berechnung1() has an answer: the logarithm of 8a/c is a finite number,
// which fails only when all four sides are 0 (or the track width is 0).
bool inductance_computable(double B, double D, double b, double d, double c);

}  // namespace tracecoil
